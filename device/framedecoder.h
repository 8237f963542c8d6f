#ifndef VORNA_DEVICE_FRAMEDECODER_H
#define VORNA_DEVICE_FRAMEDECODER_H

#include "device/batteryfilter.h"
#include "device/meterreading.h"

#include <array>
#include <optional>

// The meter's byte stream turned into readings, with no port, timer or clock.
// A frame is 9 bytes: type, 0x11, 0x22, a little-endian 32-bit value, one
// unexamined byte, 0x0D. It is recognised by its end and marker bytes alone,
// wherever it stands: garbage or a cut-off frame in front of it goes when it
// completes, and a frame may arrive in any number of pieces.
class FrameDecoder
{
public:
    static constexpr int frameSize = 9;
    // Bytes kept since the last frame. A full buffer without a frame keeps
    // only its newest bytes, enough to complete a frame still arriving.
    static constexpr int capacity = 512;

    struct Result
    {
        // Bytes taken from the input: up to and including the frame's last.
        int taken = 0;
        std::optional<MeterReading> reading;
    };

    // Takes bytes until one completes a frame and decodes that frame; the
    // bytes after it are left for the next call.
    Result decode(const char *data, int size);
    // Drops the frame begun so far: the stream has a gap.
    void clear() { m_fill = 0; }
    // Bytes received since the last frame.
    int fill() const { return m_fill; }
    // The battery's mean starts again from the next reading (a new connection).
    void restartBatteryMean() { m_battery.reset(); }

private:
    bool append(unsigned char byte);
    bool endsWithFrame() const;
    MeterReading readingOfLastFrame();
    int batteryPercent(qint32 raw);

    std::array<unsigned char, capacity> m_bytes{};
    int m_fill = 0;
    BatteryFilter m_battery;
};

#endif
