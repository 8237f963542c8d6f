#include "device/timerticker.h"

TimerTicker::TimerTicker()
{
    // A coarse timer may fire late by several ms and fall into step with the
    // meter's frames, so that the one-sample-per-two-polls rule drops more.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
}

void TimerTicker::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void TimerTicker::stop()
{
    m_timer.stop();
}
