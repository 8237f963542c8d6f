#ifndef VORNA_BENCH_PROCESSCPU_H
#define VORNA_BENCH_PROCESSCPU_H

#include <QtGlobal>

#include <sys/resource.h>

// CPU time of the whole process (all threads, user and system), in ns.
inline qint64 processCpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval &t) {
        return qint64(t.tv_sec) * 1000000000 + t.tv_usec * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

#endif
