/*
 * Does the archive work that ArchiveService queues on its thread. Every request first calls
 * database(), which reuses the open connection while it answered last time and is for the same
 * location, and otherwise opens anew. Any failure goes through lose(), which closes the
 * connection, reports the state and emits unreachable only once until an open succeeds again. A
 * save that cannot be indexed has its folder remembered in the settings under pendingLock, and
 * catchUp() indexes those folders after each successful start or save.
 */
#include "archive/archiveworker.h"

#include "archive/archiveindexer.h"
#include "archive/archivequery.h"
#include "archive/archivesettings.h"

#include <QFileInfo>
#include <QMutexLocker>

ArchiveWorker::ArchiveWorker(std::shared_ptr<QMutex> lock) : pendingLock(std::move(lock))
{
}

void ArchiveWorker::start(const ArchiveLocation &location)
{
    if (database(location))
        catchUp();
}

ArchiveDatabase *ArchiveWorker::database(const ArchiveLocation &wanted)
{
    // A location changed in the settings between two requests makes the next request open the new
    // one.
    if (reachable && db.isOpen() && db.location() == wanted)
        return &db;
    QString reason;
    if (!db.open(wanted, &reason)) {
        lose(reason);
        return nullptr;
    }
    reachable = true;
    // Clearing told lets the next outage be announced again.
    told = false;
    emit stateChanged(true, QString());
    return &db;
}

void ArchiveWorker::lose(const QString &reason)
{
    db.close();
    reachable = false;
    problem = reason;
    emit stateChanged(false, reason);
    if (told)
        return;
    told = true;
    emit unreachable(reason);
}

void ArchiveWorker::indexSaved(const ArchiveLocation &location, const QString &fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    ArchiveDatabase *archive = database(location);
    // saveHandled is emitted even when nothing was indexed, so the service drops the file from its
    // unsaved list; the remembered folder now carries it.
    if (!archive) {
        remember(pendingLock.get(), folder);
        emit saveHandled(fileName);
        return;
    }
    // The indexer opens a connection the server dropped meanwhile again, and
    // tries again after a passing failure.
    QString reason;
    const ArchiveIndexer::Outcome outcome = ArchiveIndexer(*archive).indexFile(fileName, &reason);
    if (outcome == ArchiveIndexer::Outcome::Failed) {
        lose(reason);
        remember(pendingLock.get(), folder);
        emit saveHandled(fileName);
        return;
    }
    // A successful save shows the archive answers again, so folders left from an earlier outage
    // are indexed now instead of waiting for the next start.
    catchUp();
    emit saveHandled(fileName);
}

void ArchiveWorker::search(quint64 ticket, const ArchiveLocation &location,
                           const ArchiveFilter &filter, int limit)
{
    answerQuery(ticket, location, [&](ArchiveQuery &query, ArchiveAnswer &answer) {
        return query.search(filter, &answer.records, &answer.error, limit);
    });
}

void ArchiveWorker::recall(quint64 ticket, const ArchiveLocation &location, const QString &lot,
                           const QString &code)
{
    answerQuery(ticket, location, [&](ArchiveQuery &query, ArchiveAnswer &answer) {
        return query.recall(lot, code, &answer.records, &answer.error);
    });
}

// A query of the window's, answered with its ticket whatever happens.
void ArchiveWorker::answerQuery(quint64 ticket, const ArchiveLocation &location,
                                const std::function<bool(ArchiveQuery &, ArchiveAnswer &)> &ask)
{
    ArchiveAnswer answer;
    answer.ticket = ticket;
    ArchiveDatabase *archive = database(location);
    if (!archive) {
        answer.error = problem;
    } else {
        ArchiveQuery query(*archive);
        // A failed query does not call lose(), so no unreachable signal is sent; dropIfDead() only
        // closes a dead connection, and the next request's database() then reopens it.
        if (!(answer.ok = ask(query, answer)))
            dropIfDead();
    }
    emit answered(answer);
}

void ArchiveWorker::dropIfDead()
{
    if (!db.isAlive())
        db.close();
}

void ArchiveWorker::remember(QMutex *lock, const QString &folder)
{
    // The lock makes read, add and write one step against forgetCaughtUp() and against the
    // service's thread adding folders at exit; a folder already listed is not added twice.
    QMutexLocker locker(lock);
    QStringList folders = ArchiveSettings::pendingFolders();
    if (!folders.contains(folder)) {
        folders.append(folder);
        ArchiveSettings::setPendingFolders(folders);
    }
}

// The folders of files saved while the archive was away: only their own
// files, not everything below them.
void ArchiveWorker::catchUp()
{
    QStringList folders;
    {
        QMutexLocker locker(pendingLock.get());
        folders = ArchiveSettings::pendingFolders();
    }
    // The list is copied under the lock and the lock released before indexing, so a slow index
    // does not block the service's thread at exit.
    if (folders.isEmpty() || !reachable)
        return;
    const ArchiveIndexer::Summary summary = ArchiveIndexer(db).indexPaths(folders, false);
    if (!summary.error.isEmpty()) {
        lose(summary.error);
        return;
    }
    // A file the archive still refused keeps its folder for the next catch-up.
    if (summary.failed.isEmpty())
        forgetCaughtUp(folders);
    // Emitted even when some files failed; files gives only the count that were indexed.
    emit caughtUp(summary.indexed);
}

// Only the folders indexed: others may have been added meanwhile.
void ArchiveWorker::forgetCaughtUp(const QStringList &folders)
{
    QMutexLocker locker(pendingLock.get());
    QStringList left = ArchiveSettings::pendingFolders();
    for (const QString &folder : folders)
        left.removeAll(folder);
    ArchiveSettings::setPendingFolders(left);
}
