#ifndef VORNA_TESTS_HELPERS_ACQUISITIONWRITER_H
#define VORNA_TESTS_HELPERS_ACQUISITIONWRITER_H

#include <QDateTime>
#include <QString>
#include <QVector>

// Writes acquisition files through the program's own writer, for tests and
// benchmarks that need files as the program saves them.
class AcquisitionWriter
{
public:
    struct Implant
    {
        QString sector;
        QString code;
        QString lot;
        QDateTime dateTime;
        double reference = 35.0;
        double tolerance = 5.0;
        // Samples of a short insertion rising to this peak; none when 0.
        double peak = 0.0;
    };

    static bool write(const QString &path, const QString &doctor, const QString &patient,
                      const QVector<Implant> &implants);
};

#endif
