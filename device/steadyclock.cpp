/*
 * Times acquisition on QElapsedTimer; elapsedMs reads 0 until restart starts it.
 */
#include "device/steadyclock.h"

void SteadyClock::restart()
{
    m_timer.start();
}

int SteadyClock::elapsedMs() const
{
    return m_timer.isValid() ? static_cast<int>(m_timer.elapsed()) : 0;
}
