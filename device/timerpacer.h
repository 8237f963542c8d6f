#ifndef VORNA_DEVICE_TIMERPACER_H
#define VORNA_DEVICE_TIMERPACER_H

#include "device/pacer.h"

#include <QElapsedTimer>
#include <QTimer>

// The meter's pauses on a precise single-shot timer: the event loop, the
// poll and the window run while a command waits for its next byte.
class TimerPacer : public Pacer
{
public:
    TimerPacer();

    qint64 nowMs() const override;
    void callAfter(int ms, std::function<void()> task) override;
    void cancel() override;
    void block(int ms) override;

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::function<void()> m_task;
};

#endif
