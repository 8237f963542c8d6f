/*
 * Runs fsync (_commit on Windows) on a worker thread: request raises pending under the mutex, and
 * the worker clears it and syncs with the mutex released, so request and completed never wait on
 * the disk.
 */
#include "journal/journalsyncer.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
void syncDescriptor(int fd)
{
#ifdef Q_OS_WIN
    _commit(fd);
#else
    ::fsync(fd);
#endif
}
} // namespace

// worker is declared last, so every other member is set up before run starts.
JournalSyncer::JournalSyncer(int fileDescriptor) : fd(fileDescriptor), worker([this] { run(); })
{
}

JournalSyncer::~JournalSyncer()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void JournalSyncer::request()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        pending = true;
    }
    wake.notify_one();
}

int JournalSyncer::completed() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return done;
}

void JournalSyncer::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return pending || stopping; });
        // A request still pending when stopping is set gets its sync before the thread returns.
        if (!pending)
            return;
        pending = false;
        lock.unlock();
        if (fd >= 0)
            syncDescriptor(fd);
        lock.lock();
        ++done;
    }
}
