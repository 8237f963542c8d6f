/*
 * Recognises a complete frame at the end of the received bytes by its end and marker bytes, then
 * reads the type and little-endian value from those last nine bytes; the frame readers assume the
 * buffer ends with a frame.
 */
#include "device/framebuffer.h"

#include <cstring>

namespace {
constexpr unsigned char frameEnd = 0x0D;
constexpr unsigned char firstMarker = 0x11;
constexpr unsigned char secondMarker = 0x22;
constexpr int keptOnOverflow = FrameBuffer::frameSize - 1;
} // namespace

bool FrameBuffer::append(char byte)
{
    if (m_fill == capacity) {
        // Keeps the newest 8 bytes: with 512 filled, bytes 504 to 511 move to the front, so a
        // frame lacking only its end byte still completes.
        std::memmove(m_bytes.data(), m_bytes.data() + capacity - keptOnOverflow, keptOnOverflow);
        m_fill = keptOnOverflow;
    }
    m_bytes[m_fill++] = static_cast<unsigned char>(byte);
    return static_cast<unsigned char>(byte) == frameEnd && endsWithFrame();
}

bool FrameBuffer::endsWithFrame() const
{
    if (m_fill < frameSize)
        return false;
    const unsigned char *frame = lastFrame();
    return frame[8] == frameEnd && frame[1] == firstMarker && frame[2] == secondMarker;
}

int FrameBuffer::frameType() const
{
    return lastFrame()[0];
}

qint32 FrameBuffer::frameValue() const
{
    const unsigned char *frame = lastFrame();
    const quint32 value = quint32(frame[3]) | quint32(frame[4]) << 8 | quint32(frame[5]) << 16 |
                          quint32(frame[6]) << 24;
    return static_cast<qint32>(value);
}
