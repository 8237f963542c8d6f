#ifndef VORNA_DEVICE_TIMERTICKER_H
#define VORNA_DEVICE_TIMERTICKER_H

#include "device/ticker.h"

#include <QTimer>

// Ticks from the event loop, on a precise timer.
class TimerTicker : public Ticker
{
    Q_OBJECT

public:
    TimerTicker();

    void start(int intervalMs) override;
    void stop() override;

private:
    QTimer m_timer;
};

#endif
