/*
 * Feeds bytes one at a time into a fixed buffer until one completes a frame, then turns that frame
 * into a reading according to its type byte. Decode stops at the first frame so the caller keeps
 * the rest, and the buffer is emptied after each frame. Battery readings also pass through a
 * running mean that lasts across calls until it is restarted.
 */
#include "device/framedecoder.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr unsigned char frameEnd = 0x0D;
constexpr unsigned char firstMarker = 0x11;
constexpr unsigned char secondMarker = 0x22;
constexpr int keptOnOverflow = FrameDecoder::frameSize - 1;

constexpr int torqueType = 1;
constexpr int batteryType = 2;
constexpr int timeoutType = 3;

constexpr float batteryDivisor = 28.4f;
constexpr double batteryEmpty = 3.6;
constexpr double batteryRange = 0.4;
constexpr int timeoutBase = 300;
} // namespace

FrameDecoder::Result FrameDecoder::decode(const char *data, int size)
{
    Result result;
    while (result.taken < size) {
        if (append(static_cast<unsigned char>(data[result.taken++]))) {
            result.reading = readingOfLastFrame();
            // Whatever stood in front of the frame goes with it.
            m_fill = 0;
            // Stopping here leaves taken just past the frame's end byte, so the caller resumes
            // from the byte after it.
            break;
        }
    }
    return result;
}

bool FrameDecoder::append(unsigned char byte)
{
    if (m_fill == capacity) {
        // Keeps the newest 8 bytes, one short of a frame, so the incoming byte can still complete
        // one.
        std::memmove(m_bytes.data(), m_bytes.data() + capacity - keptOnOverflow, keptOnOverflow);
        m_fill = keptOnOverflow;
    }
    m_bytes[std::size_t(m_fill++)] = byte;
    // Only an end byte can complete a frame, so the markers are checked only then.
    return byte == frameEnd && endsWithFrame();
}

bool FrameDecoder::endsWithFrame() const
{
    if (m_fill < frameSize)
        return false;
    const unsigned char *frame = m_bytes.data() + m_fill - frameSize;
    return frame[8] == frameEnd && frame[1] == firstMarker && frame[2] == secondMarker;
}

MeterReading FrameDecoder::readingOfLastFrame()
{
    const unsigned char *frame = m_bytes.data() + m_fill - frameSize;
    const quint32 value = quint32(frame[3]) | quint32(frame[4]) << 8 | quint32(frame[5]) << 16 |
                          quint32(frame[6]) << 24;
    MeterReading reading;
    reading.raw = static_cast<qint32>(value);
    switch (frame[0]) {
    case torqueType:
        reading.kind = MeterReading::Kind::Torque;
        // Raw 12345 gives load 12.345 and sampleTorque (12345 / 100) / 10.0 = 12.3; integer
        // division cuts toward zero, so -1234 gives -1.2.
        reading.load = reading.raw / 1000.0;
        reading.sampleTorque = static_cast<float>((reading.raw / 100) / 10.0);
        break;
    case batteryType:
        reading.kind = MeterReading::Kind::Battery;
        reading.batteryPercent = batteryPercent(reading.raw);
        break;
    case timeoutType:
        reading.kind = MeterReading::Kind::Timeout;
        // Raw 60000 gives 300 - 60.0 = 240.
        reading.timeout = static_cast<int>(timeoutBase - reading.raw / 1000.0);
        break;
    default:
        reading.kind = MeterReading::Kind::Other;
        break;
    }
    return reading;
}

// The battery's voltage is noisy: the level follows the mean of the last readings.
int FrameDecoder::batteryPercent(qint32 raw)
{
    // A mean of 3.8 gives (3.8 - 3.6) / 0.4 * 100 = 50; means below 3.6 or above 4.0 clamp to 0 or
    // 100.
    const double mean = m_battery.filter(raw / double(batteryDivisor));
    const double percent = (mean - batteryEmpty) / batteryRange * 100;
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}
