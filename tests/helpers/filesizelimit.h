#ifndef VORNA_TESTS_FILES_FILESIZELIMIT_H
#define VORNA_TESTS_FILES_FILESIZELIMIT_H

#include <QtGlobal>

#ifdef Q_OS_WIN
// Windows has no per-process file size limit: the full-disk cases are skipped there.
class FileSizeLimit
{
public:
    static bool available() { return false; }
    explicit FileSizeLimit(qint64) {}
};
#else

#include <csignal>
#include <sys/resource.h>

// Makes writing beyond a few bytes into any file fail (like a full disk) while
// it lives; the signal such writes raise is ignored so that write() reports
// the error instead.
class FileSizeLimit
{
public:
    static bool available() { return true; }
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

#endif

#endif
