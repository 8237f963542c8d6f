#ifndef VORNA_ARCHIVE_ARCHIVEWORKER_H
#define VORNA_ARCHIVE_ARCHIVEWORKER_H

#include "archive/archiveanswer.h"
#include "archive/archivedatabase.h"
#include "archive/archivefilter.h"
#include "archive/archivelocation.h"

class ArchiveQuery;

#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The archive's work, on a thread of its own: the connection is opened,
// used and closed on that thread only, so a server that does not answer
// holds this thread and nothing else. Requests come in as queued calls and
// are done one after the other, in the order they were made; each carries
// the location to use. While the archive cannot be reached the folders of
// the files saved meanwhile are remembered (also across runs) and indexed as
// soon as the archive answers again.
class ArchiveWorker : public QObject
{
    Q_OBJECT

public:
    // pendingLock guards the remembered folders, which the window's thread
    // also adds to when it leaves work undone at exit.
    explicit ArchiveWorker(std::shared_ptr<QMutex> pendingLock);

    // Opens and migrates the archive and catches up; tells about a failure.
    void start(const ArchiveLocation &location);
    // Indexes a file just saved, or remembers its folder for later.
    void indexSaved(const ArchiveLocation &location, const QString &fileName);
    void search(quint64 ticket, const ArchiveLocation &location, const ArchiveFilter &filter,
                int limit);
    void recall(quint64 ticket, const ArchiveLocation &location, const QString &lot,
                const QString &code);

    // Adds a folder to those indexed at the next catch-up.
    static void remember(QMutex *lock, const QString &folder);

signals:
    // Whether the archive answered the last time it was asked, and if not why.
    void stateChanged(bool reachable, const QString &problem);
    // Once per outage: the archive cannot be reached (reason given).
    void unreachable(const QString &reason);
    // Files indexed from the remembered folders after an outage.
    void caughtUp(int files);
    // A saved file was indexed, or its folder remembered.
    void saveHandled(const QString &fileName);
    void answered(const ArchiveAnswer &answer);

private:
    ArchiveDatabase *database(const ArchiveLocation &wanted);
    void lose(const QString &reason);
    void catchUp();
    void forgetCaughtUp(const QStringList &folders);
    // A query that failed on a connection the server dropped: open anew next time.
    void dropIfDead();
    void answerQuery(quint64 ticket, const ArchiveLocation &location,
                     const std::function<bool(ArchiveQuery &, ArchiveAnswer &)> &ask);

    std::shared_ptr<QMutex> pendingLock;
    ArchiveDatabase db;
    bool reachable = false;
    bool told = false;
    QString problem;
};

#endif
