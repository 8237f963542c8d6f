/*
 * Builds the ordered list of folders searched for data files and resolves a file name against
 * them, first match winning.
 */
#include "identity/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Relative to the program's folder: <prefix>/bin/../share/vorna.
const QString kInstalledDataDir = QStringLiteral("../share/vorna");
} // namespace

QStringList DataFiles::searchDirs()
{
    QStringList dirs{QDir::currentPath()};
    // applicationDirPath needs a QCoreApplication; before one exists, only the working directory
    // is searched.
    if (QCoreApplication::instance()) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        dirs << programDir.path() << QDir::cleanPath(programDir.filePath(kInstalledDataDir));
    }
    // When started from its own folder, the working directory and the program folder coincide and
    // are listed once.
    dirs.removeDuplicates();
    return dirs;
}

QString DataFiles::locate(const QString &fileName)
{
    for (const QString &dir : searchDirs()) {
        const QFileInfo candidate(QDir(dir), fileName);
        if (candidate.isFile())
            return candidate.filePath();
    }
    return QStringLiteral("./") + fileName;
}
