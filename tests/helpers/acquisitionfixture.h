#ifndef VORNA_TESTS_HELPERS_ACQUISITIONFIXTURE_H
#define VORNA_TESTS_HELPERS_ACQUISITIONFIXTURE_H

// Acquisitions in memory and on disk, without the window: implants as a new
// acquisition creates them, acquisition files written to and read from bytes
// or written to disk through the program's own writer, and the text of one
// implant's block. For the tests, the fuzzer and the benchmarks (header only,
// so that they need no test library).
#include "files/acquisitionfile.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTextStream>
#include <QVector>

#include <memory>

namespace AcquisitionFixture {

using Owned = std::unique_ptr<Acquisition>;

inline Owned acquisition(const QString &doctor = QString(), const QString &patient = QString())
{
    auto owned = std::make_unique<Acquisition>();
    owned->setDoctor(doctor);
    owned->setPatient(patient);
    return owned;
}

// A new implant at the end of the acquisition, black and created at the
// given time (today at midnight, as the window creates it, by default).
inline Implant &freshImplant(Acquisition &acquisition,
                             const QDateTime &created = QDateTime(QDate::currentDate(),
                                                                  QTime(0, 0)))
{
    Implant *implant = acquisition.append();
    implant->color = RgbColors::black;
    implant->dateTime = created;
    return *implant;
}

// An implant with count samples at the meter's highest rate (50 a second).
inline Implant &implantWithSamples(Acquisition &acquisition, int count)
{
    Implant &implant = freshImplant(acquisition, QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    implant.reference = 35.0;
    implant.tolerance = 5.0;
    implant.color = RgbColors::of(255, 0, 0);
    implant.times.reserve(count);
    implant.torques.reserve(count);
    for (int i = 0; i < count; ++i) {
        implant.times.append(i * 0.02);
        implant.torques.append(20.0 + (i % 400) * 0.1);
    }
    return implant;
}

// Fills an implant with count samples 20 ms apart that end 20 ms before the
// acquisition clock's 0: an hour of curve lying before the live samples, as
// in a long real acquisition (a sawtooth between 5 and 35 Ncm). Its plot is
// then to be redrawn. Live samples that came already stay after the hour, so
// the curve stays in time order.
inline void fillBeforeLive(Implant *implant, int count)
{
    QVector<double> times;
    QVector<double> torques;
    times.reserve(count + implant->times.size());
    torques.reserve(count + implant->torques.size());
    for (int i = 0; i < count; ++i) {
        times.append((i - count) * 0.02);
        torques.append(20.0 + 15.0 * ((i / 250) % 2 ? 1.0 : -1.0) * (i % 250) / 250.0);
    }
    implant->times = times + implant->times;
    implant->torques = torques + implant->torques;
}

struct ReadResult
{
    bool ok = false;
    QString doctor;
    QString mister;
    Owned acquisition = std::make_unique<Acquisition>();
    QList<Implant *> implants;
};

// Reads an acquisition file's text into fresh implants, as opening it does.
inline ReadResult readText(const QByteArray &bytes,
                           const QDateTime &created = QDateTime(QDate::currentDate(), QTime(0, 0)))
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    ReadResult result;
    Acquisition &read = *result.acquisition;
    Implant *first = &freshImplant(read, created);
    if (AcquisitionFile::readHeader(in, &result.doctor, &result.mister)) {
        read.setDoctor(result.doctor);
        read.setPatient(result.mister);
        result.ok = AcquisitionFile::readBlocks(
            in, first, [&read, created] { return &freshImplant(read, created); });
    }
    result.implants = read.implants();
    return result;
}

inline QByteArray writeText(const Acquisition &acquisition)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    AcquisitionFile::write(out, acquisition);
    out.flush();
    return data;
}

// One implant of a file written to disk.
struct ImplantSpec
{
    QString sector;
    QString code;
    QString lot;
    QDateTime dateTime;
    double reference = 35.0;
    double tolerance = 5.0;
    // Samples every half second of an insertion rising to this peak over
    // this many seconds; none when the peak is 0.
    double peak = 0.0;
    double seconds = 5.0;
    RgbColor color = RgbColors::of(255, 0, 0);
};

// Writes an acquisition file through the program's own writer, for tests and
// benchmarks that need files as the program saves them.
inline bool writeFile(const QString &path, const QString &doctor, const QString &patient,
                      const QVector<ImplantSpec> &implants)
{
    Acquisition written;
    written.setDoctor(doctor);
    written.setPatient(patient);
    for (const ImplantSpec &spec : implants) {
        Implant *implant = written.append();
        implant->sector = spec.sector;
        implant->code = spec.code;
        implant->lot = spec.lot;
        implant->dateTime = spec.dateTime;
        implant->reference = spec.reference;
        implant->tolerance = spec.tolerance;
        implant->color = spec.color;
        if (spec.peak > 0) {
            const int steps = qMax(1, qRound(spec.seconds * 2));
            for (int i = 0; i <= steps; ++i) {
                implant->times.append(i * 0.5);
                implant->torques.append(spec.peak * i / steps);
            }
            implant->peak = spec.peak;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    return AcquisitionFile::save(path, written, &error);
}

// One implant's block as the program writes it, with the given notes.
inline QByteArray implantBlock(const QByteArray &notes)
{
    return "Date/time : 05/03/2024 (09:07)\n"
           "Notes     : " +
           notes +
           "\n"
           "#%#%#endnotes#%#%#\n"
           "Coppia di soglia (Ncm): 35\n"
           "Offset (Ncm): 5\n"
           "Coppia max (Ncm): 42.5\n"
           "Coppia media (Ncm): 40\n"
           "Settore: 36\n"
           "Codice prodotto: IMP-4510\n"
           "Lotto prodotto: L17\n"
           "Colore grafico: 255 0 0\n"
           "Time     Ncm\n"
           "0,\t0\n"
           "0.5,\t12.25\n"
           "\n";
}

} // namespace AcquisitionFixture

#endif
