#ifndef VORNA_TESTS_FAKEPACER_H
#define VORNA_TESTS_FAKEPACER_H

#include "device/pacer.h"
#include "fakeclock.h"

#include <QStringList>

#include <functional>

// Records each pause ("p<ms>") in the shared trace instead of sleeping, moves
// the fake clock on, and can run a hook where the real pause would process
// pending events.
class FakePacer : public Pacer
{
public:
    FakePacer(QStringList *trace, FakeClock *clock) : m_trace(trace), m_clock(clock) {}

    void pause(int ms) override
    {
        m_trace->append(QStringLiteral("p%1").arg(ms));
        m_clock->advance(ms);
        if (m_onPause)
            m_onPause(ms);
    }

    void setOnPause(std::function<void(int)> hook) { m_onPause = std::move(hook); }

private:
    QStringList *m_trace;
    FakeClock *m_clock;
    std::function<void(int)> m_onPause;
};

#endif
