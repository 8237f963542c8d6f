#ifndef VORNA_DEVICE_STEADYCLOCK_H
#define VORNA_DEVICE_STEADYCLOCK_H

#include "device/clock.h"

#include <QElapsedTimer>

// Acquisition clock on the monotonic system clock.
class SteadyClock : public Clock
{
public:
    void restart() override;
    int elapsedMs() const override;

private:
    QElapsedTimer m_timer;
};

#endif
