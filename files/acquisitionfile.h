#ifndef VORNA_FILES_ACQUISITIONFILE_H
#define VORNA_FILES_ACQUISITIONFILE_H

#include <QList>
#include <QString>

#include <functional>

class Acquisition;
class Implant;
class QTextStream;

// The acquisition file as a whole: the doctor and patient header lines
// followed by one block per implant (ImplantBlock). Knows files and the
// model, no widgets.
class AcquisitionFile
{
public:
    // Bounds on what one file may hold, so that a huge or hostile file fails
    // quickly instead of freezing the window or filling the memory. A real
    // file is far below them: an hour of curve at 50 samples per second is
    // 180000 samples, about 2.5 MB.
    static constexpr qint64 maxFileSize = qint64(64) << 20;
    static constexpr int maxImplants = 256;
    static constexpr int maxBlockSamples = 2000000;
    static constexpr int maxFileSamples = 4000000;
    static constexpr int maxNotesLength = 1 << 20;

    // Header and blocks, in list order; every written implant becomes saved.
    static void write(QTextStream &out, const Acquisition &acquisition);

    // Writes the acquisition to fileName through a temporary file that
    // replaces the old one only once complete. On failure the old file is
    // untouched, every implant keeps its unsaved flag and error says why.
    static bool save(const QString &fileName, const Acquisition &acquisition, QString *error);

    // The two header lines. False when they are missing or malformed.
    static bool readHeader(QTextStream &in, QString *doctor, QString *mister);

    // Reads blocks up to the end of the stream: the first into first, each
    // further one into the implant newImplant returns. False at the first
    // block that does not fit or when a bound above is passed.
    static bool readBlocks(QTextStream &in, Implant *first,
                           const std::function<Implant *()> &newImplant);
    // The header and every block into an acquisition with no implants yet.
    static bool read(QTextStream &in, Acquisition &acquisition);

private:
    static bool saveIntoSpecialFile(const QString &fileName, const Acquisition &acquisition,
                                    QString *error);
};

#endif
