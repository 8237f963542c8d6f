#ifndef VORNA_DEVICE_COMMANDENCODER_H
#define VORNA_DEVICE_COMMANDENCODER_H

#include "device/metercommand.h"

#include <array>

// The meter's commands as bytes, with the pause the meter needs after each
// byte; no port, timer or clock. Every command is 4 bytes: a code, two value
// bytes (low first) and 0x0D.
class CommandEncoder
{
public:
    // Keeps the meter awake.
    static MeterCommand keepAlive();
    // In units of 0.001; only the low 16 bits of the units are sent.
    static MeterCommand gain(double gain);
    // The reference torque, in units of 0.1 Ncm; only the low 16 bits are sent.
    static MeterCommand setPoint(double ncm);
    static MeterCommand zero();
    static MeterCommand stop();
    // What the meter is sent after each connection and each change of either
    // value: the gain, the set point, then a keep-alive.
    static std::array<MeterCommand, 3> setPointAndGain(double gain, double ncm);

private:
    static MeterCommand valueCommand(char code, double scaled);
    static MeterCommand fixedCommand(char code);
};

#endif
