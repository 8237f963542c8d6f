#ifndef VORNA_TESTS_FAKETICKER_H
#define VORNA_TESTS_FAKETICKER_H

#include "device/ticker.h"

// The poll's timer ticked by hand: a tick happens only while it runs, as a
// real timer's would.
class FakeTicker : public Ticker
{
public:
    void start(int intervalMs) override
    {
        m_running = true;
        m_intervalMs = intervalMs;
    }
    void stop() override { m_running = false; }

    // Returns whether the timer ran and ticked.
    bool fire()
    {
        if (m_running)
            emit tick();
        return m_running;
    }
    bool isRunning() const { return m_running; }
    int intervalMs() const { return m_intervalMs; }

private:
    bool m_running = false;
    int m_intervalMs = 0;
};

#endif
