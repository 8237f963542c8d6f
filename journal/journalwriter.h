#ifndef VORNA_JOURNAL_JOURNALWRITER_H
#define VORNA_JOURNAL_JOURNALWRITER_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class JournalSyncer;
class JournalLock;

// Appends framed records to one journal file. Records collect in memory and
// go to the file at each flush; what a flush could not write (a full disk)
// stays pending and is tried again at the next one, so the file is always a
// run of whole records followed at most by one cut short.
class JournalWriter
{
public:
    JournalWriter();
    ~JournalWriter(); // keeps the file: a journal not ended on purpose stays recoverable
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Creates the file (and its folder) and locks it against other instances.
    bool open(const QString &path, QString *error);
    bool isOpen() const { return file.isOpen(); }
    QString path() const { return file.fileName(); }

    void append(quint8 type, const QByteArray &payload);

    // Writes what is pending. At most once per syncInterval of nowMs, a
    // monotonic clock, it also has the disk sync the file (off this thread).
    bool flush(qint64 nowMs, QString *error);
    int syncsRequested() const { return syncRequests; }

    // Closes the file; removes it when the journal was ended on purpose.
    void close(bool removeFile);

    static constexpr qint64 syncIntervalMs = 1000;
    // Beyond this much unwritten journal the writer gives up on the file.
    static constexpr qint64 maxPending = qint64(64) << 20;

private:
    QFile file;
    std::unique_ptr<JournalLock> lock;
    std::unique_ptr<JournalSyncer> syncer;
    QByteArray pending;
    qint64 lastSyncMs = 0;
    bool syncedOnce = false;
    bool dirtySinceSync = false;
    int syncRequests = 0;
};

#endif
