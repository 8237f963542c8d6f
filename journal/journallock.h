#ifndef VORNA_JOURNAL_JOURNALLOCK_H
#define VORNA_JOURNAL_JOURNALLOCK_H

#include <QString>

// An exclusive lock on a file, held by the system for as long as the owner
// keeps the file open and let go of when the owner's process ends, however
// it ends. A journal's owner is gone exactly when its lock can be taken,
// whatever process numbers the old and the new program were given: a number
// written into a file can belong to a new process, an open lock cannot.
//
// Locks are per open file, not per process: a second JournalLock of the same
// process on the same path finds it held too.
class JournalLock
{
public:
    JournalLock() = default;
    ~JournalLock();
    JournalLock(const JournalLock &) = delete;
    JournalLock &operator=(const JournalLock &) = delete;

    // Creates the file if need be and locks it; false when it is held.
    bool tryLock(const QString &path);
    // Removes the file, then lets go of the lock.
    void unlock();
    bool isLocked() const;

    // Whether an owner holds the lock at path now. A missing file is not held.
    static bool isHeld(const QString &path);

private:
    QString lockedPath;
#ifdef _WIN32
    void *handle = nullptr;
#else
    int descriptor = -1;
#endif
};

#endif
