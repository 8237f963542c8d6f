#ifndef VORNA_ARCHIVE_ARCHIVESERVICE_H
#define VORNA_ARCHIVE_ARCHIVESERVICE_H

#include "archive/archiveanswer.h"
#include "archive/archivefilter.h"
#include "archive/archivelocation.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ArchiveWorker;
class QThread;

// The program's archive, as the window sees it: opened at start on the
// stored location, it indexes every saved acquisition and answers searches
// and recalls. The work is done by an ArchiveWorker on a thread of its own,
// so that a slow or silent server never holds the window: every call here
// returns at once, and what the archive did comes back as signals. While the
// archive cannot be reached the program goes on; the folders of the files
// saved meanwhile are remembered (also across runs) and indexed as soon as
// the archive answers again.
class ArchiveService : public QObject
{
    Q_OBJECT

public:
    // How long closing waits for the archive to finish what it was asked;
    // what is left then is indexed by the catch-up of the next run.
    static constexpr int closingWaitMs = 2000;

    // locate gives the location to use; by default the stored one. It is
    // asked on this object's thread, at each request.
    explicit ArchiveService(std::function<ArchiveLocation()> locate = {},
                            QObject *parent = nullptr);
    ~ArchiveService() override;

    // As the archive last answered (false until it first did).
    bool isReachable() const { return reachable; }
    QString lastError() const { return problem; }
    // Saved files not indexed (or remembered for later) yet.
    int pendingSaves() const { return int(unsaved.size()); }

    // A search or a recall; the answer comes with the ticket returned.
    quint64 search(const ArchiveFilter &filter, int limit);
    quint64 recall(const QString &lot, const QString &code);

public slots:
    // Opens and migrates the archive and catches up; tells about a failure.
    void start();
    // Indexes a file just saved, or remembers its folder for later.
    void indexSaved(const QString &fileName);

signals:
    // Once per outage: the archive cannot be reached (reason given).
    void unreachable(const QString &reason);
    // Files indexed from the remembered folders after an outage.
    void caughtUp(int files);
    // A saved file was indexed, or its folder remembered for later.
    void saveHandled(const QString &fileName);
    void answered(const ArchiveAnswer &answer);

private:
    void takeState(bool reachable, const QString &problem);
    void takeHandled(const QString &fileName);
    void rememberUnsaved();
    template <typename Work> void post(Work work);

    std::function<ArchiveLocation()> locate;
    std::shared_ptr<QMutex> pendingLock;
    QThread *thread;
    ArchiveWorker *worker;
    QStringList unsaved;
    quint64 lastTicket = 0;
    bool reachable = false;
    QString problem;
};

#endif
