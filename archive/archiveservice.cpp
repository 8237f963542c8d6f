#include "archive/archiveservice.h"

#include "archive/archiveindexer.h"
#include "archive/archivesettings.h"

#include <QFileInfo>

ArchiveService::ArchiveService(std::function<ArchiveLocation()> locator, QObject *parent)
    : QObject(parent), locate(locator ? std::move(locator) : &ArchiveSettings::location)
{
}

void ArchiveService::start()
{
    if (database())
        catchUp();
}

ArchiveDatabase *ArchiveService::database()
{
    const ArchiveLocation wanted = locate();
    if (reachable && db.isOpen() && db.location() == wanted)
        return &db;
    return connectArchive() ? &db : nullptr;
}

bool ArchiveService::connectArchive()
{
    QString reason;
    if (!db.open(locate(), &reason)) {
        lose(reason);
        return false;
    }
    reachable = true;
    told = false;
    problem.clear();
    return true;
}

void ArchiveService::lose(const QString &reason)
{
    db.close();
    reachable = false;
    problem = reason;
    if (told)
        return;
    told = true;
    emit unreachable(reason);
}

void ArchiveService::indexSaved(const QString &fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    ArchiveDatabase *archive = database();
    if (!archive) {
        remember(folder);
        return;
    }
    // The indexer opens a connection the server dropped meanwhile again, and
    // tries again after a passing failure.
    QString reason;
    const ArchiveIndexer::Outcome outcome = ArchiveIndexer(*archive).indexFile(fileName, &reason);
    if (outcome == ArchiveIndexer::Outcome::Failed) {
        lose(reason);
        remember(folder);
        return;
    }
    catchUp();
}

void ArchiveService::remember(const QString &folder)
{
    QStringList folders = ArchiveSettings::pendingFolders();
    if (!folders.contains(folder)) {
        folders.append(folder);
        ArchiveSettings::setPendingFolders(folders);
    }
}

// The folders of files saved while the archive was away: only their own
// files, not everything below them.
void ArchiveService::catchUp()
{
    const QStringList folders = ArchiveSettings::pendingFolders();
    if (folders.isEmpty() || !reachable)
        return;
    const ArchiveIndexer::Summary summary = ArchiveIndexer(db).indexPaths(folders, false);
    if (!summary.error.isEmpty()) {
        lose(summary.error);
        return;
    }
    // A file the archive still refused keeps its folder for the next catch-up.
    if (summary.failed.isEmpty())
        ArchiveSettings::setPendingFolders({});
    emit caughtUp(summary.indexed);
}
