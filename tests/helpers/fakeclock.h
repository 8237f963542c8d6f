/*
 * A clock whose time moves only through advance(); restart() zeroes it and counts restarts for
 * tests to check.
 */
#ifndef VORNA_TESTS_FAKECLOCK_H
#define VORNA_TESTS_FAKECLOCK_H

#include "device/clock.h"

// Acquisition clock moved by hand.
class FakeClock : public Clock
{
public:
    void restart() override
    {
        m_elapsed = 0;
        ++m_restarts;
    }
    int elapsedMs() const override { return m_elapsed; }

    void advance(int ms) { m_elapsed += ms; }
    int restarts() const { return m_restarts; }

private:
    int m_elapsed = 0;
    int m_restarts = 0;
};

#endif
