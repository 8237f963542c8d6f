#ifndef VORNA_TESTS_FAKEPACER_H
#define VORNA_TESTS_FAKEPACER_H

#include "device/pacer.h"
#include "fakeclock.h"

#include <QStringList>

#include <functional>

// Time moved by hand: advance() runs the call back when it falls due, a
// blocking wait is recorded in the shared trace ("p<ms>") and only moves
// time on. The acquisition clock moves along.
class FakePacer : public Pacer
{
public:
    FakePacer(QStringList *trace, FakeClock *clock) : m_trace(trace), m_clock(clock) {}

    qint64 nowMs() const override { return m_now; }
    void callAfter(int ms, std::function<void()> task) override
    {
        m_task = std::move(task);
        m_due = m_now + qMax(0, ms);
    }
    void cancel() override { m_task = nullptr; }
    void block(int ms) override
    {
        m_trace->append(QStringLiteral("p%1").arg(ms));
        moveTo(m_now + ms);
    }

    // Moves time on by ms, running the call back at the moment it falls due.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (m_task && m_due <= target) {
            moveTo(m_due);
            auto task = std::move(m_task);
            m_task = nullptr;
            task();
        }
        moveTo(target);
    }
    void advanceTo(qint64 time) { advance(time - m_now); }
    // Runs every call back there is, moving time to each.
    void settle()
    {
        while (m_task)
            advanceTo(m_due);
    }
    bool hasCallWaiting() const { return bool(m_task); }

private:
    void moveTo(qint64 time)
    {
        m_clock->advance(int(time - m_now));
        m_now = time;
    }

    QStringList *m_trace;
    FakeClock *m_clock;
    qint64 m_now = 0;
    qint64 m_due = 0;
    std::function<void()> m_task;
};

#endif
