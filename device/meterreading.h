#ifndef VORNA_DEVICE_METERREADING_H
#define VORNA_DEVICE_METERREADING_H

#include <QtGlobal>

// What one frame of the meter says. Only the fields of its kind are set.
struct MeterReading
{
    // Other: a frame of a type this program does not know, still a sign of life.
    enum class Kind { Torque, Battery, Timeout, Other };

    Kind kind = Kind::Other;
    // The frame's value as the meter sent it.
    qint32 raw = 0;
    // Torque: the live load, Ncm.
    double load = 0.0;
    // Torque: the torque a sample takes, cut toward zero to 0.1 Ncm.
    float sampleTorque = 0.0f;
    // Battery: the charge in percent, 0 to 100, of the mean of the last 50 readings.
    int batteryPercent = 0;
    // Timeout: the meter's timeout value.
    int timeout = 0;
};

#endif
