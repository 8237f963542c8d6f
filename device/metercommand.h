#ifndef VORNA_DEVICE_METERCOMMAND_H
#define VORNA_DEVICE_METERCOMMAND_H

#include <array>

// A 4-byte meter command and the pause the meter needs after each byte.
struct MeterCommand
{
    std::array<char, 4> bytes;
    int bytePauseMs;
};

#endif
