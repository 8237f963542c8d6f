#ifndef VORNA_TESTS_HELPERS_CPUWAIT_H
#define VORNA_TESTS_HELPERS_CPUWAIT_H

#include <QFile>
#include <QtGlobal>

// Nanoseconds the calling thread has spent runnable but waiting for a CPU
// (Linux scheduler statistics; 0 where they are not available). Subtracted
// from a time step, it leaves what the program itself took, whatever else
// runs on a shared machine.
inline qint64 cpuWaitNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(1).toLongLong();
}

inline double cpuWaitMs()
{
    return double(cpuWaitNs()) / 1e6;
}

#endif
