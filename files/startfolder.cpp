/*
 * Picks a dialog's start folder: the remembered one, made absolute, when it is a writable
 * directory other than the program's own. Otherwise it is the documents location or, failing that,
 * the home folder.
 */
#include "files/startfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

bool isProgramFolder(const QString &folder)
{
    const QString program = QCoreApplication::applicationDirPath();
    // Comparing canonical paths lets another spelling of the program folder, through a link or a
    // relative path, still match.
    return !program.isEmpty() &&
           QFileInfo(folder).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
}

bool isOffered(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && !isProgramFolder(folder);
}
} // namespace

QString StartFolder::forDialog(const QString &remembered)
{
    return isOffered(remembered) ? QDir(remembered).absolutePath() : documents();
}
