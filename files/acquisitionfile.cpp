#include "files/acquisitionfile.h"

#include "files/linereader.h"
#include "files/linetext.h"
#include "graph/graph.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

namespace {
const QString doctorLabel = QStringLiteral("Dr        : ");
const QString misterLabel = QStringLiteral("Mr/Mrs    : ");

QVector<bool> unsavedFlags(const QList<Graph *> &graphs)
{
    QVector<bool> flags;
    flags.reserve(graphs.size());
    for (const Graph *graph : graphs)
        flags.append(graph->unsaved);
    return flags;
}

void restoreUnsavedFlags(const QList<Graph *> &graphs, const QVector<bool> &flags)
{
    for (int i = 0; i < graphs.size(); ++i)
        graphs[i]->unsaved = flags[i];
}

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

void AcquisitionFile::write(QTextStream &out, const QList<Graph *> &graphs)
{
    out << doctorLabel << LineText::singleLine(Graph::doctor) << '\n';
    out << misterLabel << LineText::singleLine(Graph::mister) << '\n';
    for (Graph *graph : graphs)
        graph->writeTo(out);
}

// A device, pipe or socket cannot be replaced by a new file without
// destroying it (as a privileged user the rename would succeed): it is written
// into directly, and a device that takes nothing, like a full disk, fails.
bool AcquisitionFile::saveIntoSpecialFile(const QString &fileName, const QList<Graph *> &graphs,
                                          QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QVector<bool> flags = unsavedFlags(graphs);
    QTextStream out(&file);
    write(out, graphs);
    out.flush();
    if (out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError && file.flush())
        return true;
    *error = file.errorString();
    restoreUnsavedFlags(graphs, flags);
    return false;
}

bool AcquisitionFile::save(const QString &fileName, const QList<Graph *> &graphs, QString *error)
{
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return saveIntoSpecialFile(fileName, graphs, error);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QVector<bool> flags = unsavedFlags(graphs);
    QTextStream out(&file);
    write(out, graphs);
    out.flush();
    const bool written = out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    if (written && file.commit())
        return true;
    *error = file.errorString();
    file.cancelWriting();
    restoreUnsavedFlags(graphs, flags);
    return false;
}

bool AcquisitionFile::readHeader(QTextStream &in, QString *doctor, QString *mister)
{
    static const QRegularExpression doctorLine(QStringLiteral("^Dr        : (.*)$"));
    static const QRegularExpression misterLine(QStringLiteral("^Mr/Mrs    : (.*)$"));
    LineReader reader(in);
    return readLabelledLine(reader, doctorLine, doctor) &&
           readLabelledLine(reader, misterLine, mister);
}

bool AcquisitionFile::readBlocks(QTextStream &in, Graph *first,
                                 const std::function<Graph *()> &newGraph)
{
    Graph *graph = first;
    int implants = 1;
    qint64 samples = 0;
    while (!in.atEnd()) {
        if (!graph->readFrom(in))
            return false;
        samples += graph->times.size();
        if (samples > maxFileSamples)
            return false;
        if (in.atEnd())
            break;
        if (++implants > maxImplants)
            return false;
        graph = newGraph();
    }
    return true;
}
