#include "archive/archiveservice.h"

#include "archive/archivesettings.h"
#include "archive/archiveworker.h"

#include <QFileInfo>
#include <QThread>

ArchiveService::ArchiveService(std::function<ArchiveLocation()> locator, QObject *parent)
    : QObject(parent)
    , locate(locator ? std::move(locator) : &ArchiveSettings::location)
    , pendingLock(std::make_shared<QMutex>())
    , thread(new QThread)
    , worker(new ArchiveWorker(pendingLock))
{
    qRegisterMetaType<ArchiveAnswer>();
    thread->setObjectName(QStringLiteral("archive"));
    worker->moveToThread(thread);
    // On the worker's thread, so that its connection is closed there.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &ArchiveWorker::stateChanged, this, &ArchiveService::takeState);
    connect(worker, &ArchiveWorker::unreachable, this, &ArchiveService::unreachable);
    connect(worker, &ArchiveWorker::caughtUp, this, &ArchiveService::caughtUp);
    connect(worker, &ArchiveWorker::saveHandled, this, &ArchiveService::takeHandled);
    connect(worker, &ArchiveWorker::answered, this, &ArchiveService::answered);
    thread->start();
}

// What was asked is finished within closingWaitMs; a server that does not
// answer must not keep the program from closing. Its thread is then left to
// end on its own (or with the process), and the saves it did not index are
// remembered for the catch-up.
ArchiveService::~ArchiveService()
{
    QThread *own = thread;
    post([own] { own->quit(); });
    if (thread->wait(closingWaitMs)) {
        delete thread;
    } else {
        thread->quit();
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    rememberUnsaved();
}

template <typename Work> void ArchiveService::post(Work work)
{
    QMetaObject::invokeMethod(worker, std::move(work), Qt::QueuedConnection);
}

void ArchiveService::start()
{
    ArchiveWorker *on = worker;
    post([on, location = locate()] { on->start(location); });
}

void ArchiveService::indexSaved(const QString &fileName)
{
    unsaved.append(fileName);
    ArchiveWorker *on = worker;
    post([on, location = locate(), fileName] { on->indexSaved(location, fileName); });
}

quint64 ArchiveService::search(const ArchiveFilter &filter, int limit)
{
    const quint64 ticket = ++lastTicket;
    ArchiveWorker *on = worker;
    post([on, ticket, location = locate(), filter, limit] {
        on->search(ticket, location, filter, limit);
    });
    return ticket;
}

quint64 ArchiveService::recall(const QString &lot, const QString &code)
{
    const quint64 ticket = ++lastTicket;
    ArchiveWorker *on = worker;
    post([on, ticket, location = locate(), lot, code] { on->recall(ticket, location, lot, code); });
    return ticket;
}

void ArchiveService::takeState(bool answers, const QString &reason)
{
    reachable = answers;
    problem = reason;
}

void ArchiveService::takeHandled(const QString &fileName)
{
    unsaved.removeOne(fileName);
    emit saveHandled(fileName);
}

// A file whose indexing was still queued or running at exit. One the worker
// handled just now, whose news has not arrived, is only indexed again: an
// unchanged file is left alone.
void ArchiveService::rememberUnsaved()
{
    for (const QString &fileName : qAsConst(unsaved))
        ArchiveWorker::remember(pendingLock.get(), QFileInfo(fileName).absolutePath());
}
