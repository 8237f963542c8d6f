/*
 * Writes and reads a whole acquisition as text: two labelled header lines for doctor and patient,
 * then one ImplantBlock per implant. Saving goes through writeThrough with a QSaveFile, or with a
 * plain QFile for devices, pipes and sockets. It writes, then either finishes or abandons and puts
 * back each implant's unsaved flag, which writing the blocks clears. Reading runs readHeader, then
 * readBlocks, which fills each further block into an implant from a callback and stops at the
 * class's bounds.
 */
#include "files/acquisitionfile.h"

#include "files/implantblock.h"
#include "files/linereader.h"
#include "files/linetext.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

#include <functional>

namespace {
const QString doctorLabel = QStringLiteral("Dr        : ");
const QString misterLabel = QStringLiteral("Mr/Mrs    : ");

QVector<bool> unsavedFlags(const QList<Implant *> &implants)
{
    QVector<bool> flags;
    flags.reserve(implants.size());
    for (const Implant *implant : implants)
        flags.append(implant->unsaved);
    return flags;
}

void restoreUnsavedFlags(const QList<Implant *> &implants, const QVector<bool> &flags)
{
    for (int i = 0; i < implants.size(); ++i)
        implants[i]->unsaved = flags[i];
}

// Fails at the end of the stream, on a line over LineReader's limit, or on a line the pattern
// rejects; the captured text is folded to one line, as it is on writing.
bool readLabelledLine(LineReader &reader, const QRegularExpression &pattern, QString *value)
{
    QString line;
    if (reader.atEnd() || !reader.next(line))
        return false;
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    *value = LineText::singleLine(match.captured(1));
    return true;
}
} // namespace

void AcquisitionFile::write(QTextStream &out, const Acquisition &acquisition)
{
    out << doctorLabel << LineText::singleLine(acquisition.doctor()) << '\n';
    out << misterLabel << LineText::singleLine(acquisition.patient()) << '\n';
    for (Implant *implant : acquisition.implants())
        ImplantBlock::write(out, *implant);
}

namespace {
// Opens the file and writes the acquisition into it. finish() makes the
// writing last (a flush, or the commit that replaces the old file) and
// abandon() drops what a failure left; on failure error says why and every
// implant keeps its unsaved flag.
bool writeThrough(QFileDevice &file, const Acquisition &acquisition, QString *error,
                  const std::function<bool()> &finish, const std::function<void()> &abandon)
{
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Taken before writing, because ImplantBlock::write clears each flag as it goes; a failure
    // puts the snapshot back.
    const QVector<bool> flags = unsavedFlags(acquisition.implants());
    QTextStream out(&file);
    AcquisitionFile::write(out, acquisition);
    out.flush();
    // Both the stream status and the device error are checked, so a failure in either counts
    // before finish() is tried.
    const bool written = out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    if (written && finish())
        return true;
    *error = file.errorString();
    abandon();
    restoreUnsavedFlags(acquisition.implants(), flags);
    return false;
}
} // namespace

// A device, pipe or socket cannot be replaced by a new file without
// destroying it (as a privileged user the rename would succeed): it is written
// into directly, and a device that takes nothing, like a full disk, fails.
bool AcquisitionFile::saveIntoSpecialFile(const QString &fileName, const Acquisition &acquisition,
                                          QString *error)
{
    QFile file(fileName);
    return writeThrough(
        file, acquisition, error, [&file] { return file.flush(); }, [] {});
}

bool AcquisitionFile::save(const QString &fileName, const Acquisition &acquisition, QString *error)
{
    const QFileInfo target(fileName);
    // Only an existing path that is neither a regular file nor a folder is written in place;
    // anything else goes through QSaveFile.
    if (target.exists() && !target.isFile() && !target.isDir())
        return saveIntoSpecialFile(fileName, acquisition, error);
    QSaveFile file(fileName);
    return writeThrough(
        file, acquisition, error, [&file] { return file.commit(); },
        [&file] { file.cancelWriting(); });
}

bool AcquisitionFile::readHeader(QTextStream &in, QString *doctor, QString *mister)
{
    static const QRegularExpression doctorLine(QStringLiteral("^Dr        : (.*)$"));
    static const QRegularExpression misterLine(QStringLiteral("^Mr/Mrs    : (.*)$"));
    LineReader reader(in);
    return readLabelledLine(reader, doctorLine, doctor) &&
           readLabelledLine(reader, misterLine, mister);
}

bool AcquisitionFile::readBlocks(QTextStream &in, Implant *first,
                                 const std::function<Implant *()> &newImplant)
{
    Implant *implant = first;
    // The first implant is already counted, and the bound is checked only before asking for
    // another, so at most maxImplants blocks are read: after block 256 the count would become 257
    // and fail.
    int implants = 1;
    qint64 samples = 0;
    while (!in.atEnd()) {
        if (!ImplantBlock::read(in, *implant))
            return false;
        // The sample bound spans all blocks. Two full blocks of 2000000 samples reach exactly
        // 4000000 and pass; a third block with any sample fails.
        samples += implant->times.size();
        if (samples > maxFileSamples)
            return false;
        // A stream that ends right after a block stops here, so no empty implant is requested at
        // the end.
        if (in.atEnd())
            break;
        if (++implants > maxImplants)
            return false;
        implant = newImplant();
    }
    return true;
}

bool AcquisitionFile::read(QTextStream &in, Acquisition &acquisition)
{
    QString doctor;
    QString patient;
    if (!readHeader(in, &doctor, &patient))
        return false;
    acquisition.setDoctor(doctor);
    acquisition.setPatient(patient);
    if (in.atEnd())
        return true;
    // The first implant is appended only once a block is known to follow; readBlocks appends the
    // later ones through the lambda.
    return readBlocks(in, acquisition.append(), [&acquisition] { return acquisition.append(); });
}
