/*
 * Writes a journal: append frames records into pending, flush hands them to the unbuffered file
 * and asks the JournalSyncer for a disk sync, and a lock on the path plus ".lock" marks the
 * journal as owned while open. The signature is queued on open, so it reaches the file with the
 * first flush.
 */
#include "journal/journalwriter.h"

#include "journal/journalformat.h"
#include "journal/journallock.h"
#include "journal/journalsyncer.h"

#include <QDir>
#include <QFileInfo>

JournalWriter::JournalWriter() = default;

JournalWriter::~JournalWriter()
{
    close(false);
}

bool JournalWriter::open(const QString &path, QString *error)
{
    close(false);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    lock = std::make_unique<JournalLock>();
    // The lock is taken before the file is opened with Truncate, so a journal whose lock another
    // owner holds is never emptied.
    if (!lock->tryLock(path + QStringLiteral(".lock"))) {
        lock.reset();
        *error = QStringLiteral("cannot lock %1").arg(path);
        return false;
    }
    file.setFileName(path);
    // Unbuffered: a flush hands every byte to the system at once, so a killed
    // process loses nothing that was flushed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = file.errorString();
        lock.reset();
        return false;
    }
    syncer = std::make_unique<JournalSyncer>(file.handle());
    pending = JournalFormat::signature();
    syncedOnce = false;
    dirtySinceSync = false;
    return true;
}

void JournalWriter::append(quint8 type, const QByteArray &payload)
{
    // Once pending exceeds maxPending, records are dropped and flush returns false without
    // writing.
    if (pending.size() <= maxPending)
        JournalFormat::appendRecord(pending, type, payload);
}

bool JournalWriter::flush(qint64 nowMs, QString *error)
{
    if (!isOpen())
        return false;
    if (pending.size() > maxPending) {
        *error = QStringLiteral("too much unwritten journal");
        return false;
    }
    bool ok = true;
    if (!pending.isEmpty()) {
        const qint64 written = file.write(pending);
        // A short write removes only the bytes written, keeping the rest for the next flush; a -1
        // result removes nothing.
        if (written > 0) {
            pending.remove(0, int(written));
            dirtySinceSync = true;
        }
        if (!pending.isEmpty()) {
            *error = file.errorString();
            ok = false;
        }
    }
    // The first write after open syncs at once, then at most once per syncIntervalMs;
    // dirtySinceSync keeps a skipped sync owed to a later flush.
    if (dirtySinceSync && (!syncedOnce || nowMs - lastSyncMs >= syncIntervalMs)) {
        syncer->request();
        ++syncRequests;
        lastSyncMs = nowMs;
        syncedOnce = true;
        dirtySinceSync = false;
    }
    return ok;
}

void JournalWriter::close(bool removeFile)
{
    // The syncer goes first: its destructor waits for a sync under way, so the descriptor is not
    // closed beneath it.
    syncer.reset();
    pending.clear();
    if (file.isOpen()) {
        file.close();
        if (removeFile)
            file.remove();
    }
    lock.reset();
}
