/*
 * Implements the pacer on a monotonic QElapsedTimer started at construction and one precise
 * single-shot QTimer holding a single task; each callAfter replaces the waiting task and restarts
 * the timer.
 */
#include "device/timerpacer.h"

#include <QThread>

TimerPacer::TimerPacer()
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The task may schedule the next call: take it out first.
        auto task = std::move(m_task);
        m_task = nullptr;
        if (task)
            task();
    });
}

qint64 TimerPacer::nowMs() const
{
    return m_clock.elapsed();
}

void TimerPacer::callAfter(int ms, std::function<void()> task)
{
    m_task = std::move(task);
    // A negative delay runs the task as soon as the event loop turns.
    m_timer.start(qMax(0, ms));
}

void TimerPacer::cancel()
{
    m_timer.stop();
    m_task = nullptr;
}

void TimerPacer::block(int ms)
{
    // Zero or negative waits return at once.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
