#ifndef VORNA_DEVICE_BATTERYFILTER_H
#define VORNA_DEVICE_BATTERYFILTER_H

#include <array>

// Moving mean of the last 50 battery readings, seeded by the first reading
// after a reset.
class BatteryFilter
{
public:
    static constexpr double resetRequest = -1.0;

    // Feeds a reading and returns the mean; resetRequest arms a reset and returns 0.
    double filter(double reading);
    void reset() { filter(resetRequest); }

private:
    static constexpr int size = 50;
    static constexpr double weight = 1.0 / size;

    bool m_resetArmed = true;
    std::array<double, size> m_ring{};
    int m_index = 0;
    double m_mean = 0.0;
};

#endif
