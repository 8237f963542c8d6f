#include "journal/journallock.h"

#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

JournalLock::~JournalLock()
{
    unlock();
}

#ifdef _WIN32

namespace {
HANDLE openLockFile(const QString &path, DWORD disposition)
{
    // Others may open it (to test the lock) and the owner may delete it
    // while they do.
    return CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                       GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockHandle(HANDLE handle)
{
    OVERLAPPED at = {};
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}
} // namespace

bool JournalLock::tryLock(const QString &path)
{
    unlock();
    HANDLE opened = openLockFile(path, OPEN_ALWAYS);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    if (!lockHandle(opened)) {
        CloseHandle(opened);
        return false;
    }
    handle = opened;
    lockedPath = path;
    return true;
}

void JournalLock::unlock()
{
    if (!handle)
        return;
    QFile::remove(lockedPath);
    OVERLAPPED at = {};
    UnlockFileEx(handle, 0, 1, 0, &at);
    CloseHandle(handle);
    handle = nullptr;
    lockedPath.clear();
}

bool JournalLock::isLocked() const
{
    return handle != nullptr;
}

bool JournalLock::isHeld(const QString &path)
{
    HANDLE opened = openLockFile(path, OPEN_EXISTING);
    // A lock file that is there but cannot be opened is taken as held.
    if (opened == INVALID_HANDLE_VALUE)
        return QFileInfo::exists(path);
    const bool free = lockHandle(opened);
    if (free) {
        OVERLAPPED at = {};
        UnlockFileEx(opened, 0, 1, 0, &at);
    }
    CloseHandle(opened);
    return !free;
}

#else

namespace {
// flock(), not fcntl(): an fcntl lock belongs to the process, so a test of
// the lock from the owner's own process would always succeed.
bool lockDescriptor(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}
} // namespace

bool JournalLock::tryLock(const QString &path)
{
    unlock();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!lockDescriptor(fd)) {
        ::close(fd);
        return false;
    }
    descriptor = fd;
    lockedPath = path;
    return true;
}

void JournalLock::unlock()
{
    if (descriptor < 0)
        return;
    QFile::remove(lockedPath);
    ::close(descriptor);
    descriptor = -1;
    lockedPath.clear();
}

bool JournalLock::isLocked() const
{
    return descriptor >= 0;
}

bool JournalLock::isHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A lock file that is there but cannot be opened is taken as held.
    if (fd < 0)
        return QFileInfo::exists(path);
    const bool free = lockDescriptor(fd);
    // Closing the descriptor lets go of the test's own lock.
    ::close(fd);
    return !free;
}

#endif
