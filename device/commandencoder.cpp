/*
 * Builds each meter command as four bytes with a per-byte pause. Value commands scale the number
 * to whole units and send only its low 16 bits, low byte first.
 */
#include "device/commandencoder.h"

#include <QtGlobal>

#include <cmath>

namespace {
constexpr char keepAliveCode = char(0xFF);
constexpr char gainCode = char(0xFE);
constexpr char setPointCode = char(0xFD);
constexpr char zeroCode = char(0xFC);
constexpr char stopCode = char(0xFB);
constexpr char keepAliveFill = 0x55;
constexpr char commandEnd = 0x0D;
constexpr double gainScale = 1000.0;
constexpr double setPointScale = 10.0;
constexpr int keepAliveBytePauseMs = 25;
constexpr int commandBytePauseMs = 100;

// Scaled command values are meant as whole units (0.1 Ncm, 0.001 of gain):
// absorb the binary representation error before cutting toward zero, so
// that a gain of 1.001 is sent as 1001 and not 1000.
qint64 toCommandUnits(double scaled)
{
    const double tolerance = 1e-6;
    // For example, a gain of 1.001 scaled by 1000 can come out slightly below 1001. Adding the
    // tolerance lifts it above 1001, so truncation gives 1001.
    const double cut = std::trunc(scaled + (scaled < 0 ? -tolerance : tolerance));
    // Infinite, NaN or out-of-range values become 0, which keeps the cast to qint64 defined.
    if (!std::isfinite(cut) || std::fabs(cut) > 9.0e18)
        return 0;
    return static_cast<qint64>(cut);
}
} // namespace

MeterCommand CommandEncoder::keepAlive()
{
    return {{keepAliveCode, keepAliveFill, keepAliveFill, commandEnd}, keepAliveBytePauseMs};
}

MeterCommand CommandEncoder::gain(double gain)
{
    return valueCommand(gainCode, gain * gainScale);
}

MeterCommand CommandEncoder::setPoint(double ncm)
{
    return valueCommand(setPointCode, ncm * setPointScale);
}

MeterCommand CommandEncoder::zero()
{
    return fixedCommand(zeroCode);
}

MeterCommand CommandEncoder::stop()
{
    return fixedCommand(stopCode);
}

std::array<MeterCommand, 3> CommandEncoder::setPointAndGain(double gain, double ncm)
{
    return {CommandEncoder::gain(gain), setPoint(ncm), keepAlive()};
}

MeterCommand CommandEncoder::valueCommand(char code, double scaled)
{
    const qint64 units = toCommandUnits(scaled);
    // Example: a set point of 35.5 Ncm gives 355 units, sent as 0x63 then 0x01.
    return {{code, char(units & 0xFF), char((units >> 8) & 0xFF), commandEnd}, commandBytePauseMs};
}

MeterCommand CommandEncoder::fixedCommand(char code)
{
    // Zero and stop carry no value, so both value bytes are 0.
    return {{code, 0, 0, commandEnd}, commandBytePauseMs};
}
