/*
 * Running mean over a 50-slot ring; the first reading after a reset fills every slot.
 */
#include "device/batteryfilter.h"

double BatteryFilter::filter(double reading)
{
    if (reading == resetRequest) {
        m_resetArmed = true;
        return 0.0;
    }
    if (m_resetArmed) {
        m_resetArmed = false;
        m_ring.fill(reading);
        m_mean = reading;
        m_index = 0;
        return reading;
    }
    m_index = (m_index + 1) % size;
    // Replaces the oldest reading's fiftieth share with the new one's.
    m_mean = m_mean - weight * m_ring[m_index] + weight * reading;
    m_ring[m_index] = reading;
    return m_mean;
}
