#ifndef VORNA_DEVICE_FRAMEBUFFER_H
#define VORNA_DEVICE_FRAMEBUFFER_H

#include <QtGlobal>

#include <array>

// Bytes received since the last complete frame. A frame is 9 bytes: type,
// 0x11, 0x22, a little-endian 32-bit value, one unexamined byte, 0x0D.
class FrameBuffer
{
public:
    static constexpr int capacity = 512;
    static constexpr int frameSize = 9;

    // Appends a byte; returns whether the buffer now ends with a frame.
    // A full buffer without a frame keeps only its newest bytes, enough to
    // complete a frame that is still arriving.
    bool append(char byte);
    bool endsWithFrame() const;
    void clear() { m_fill = 0; }
    int fill() const { return m_fill; }

    // Type and value of the frame the buffer ends with.
    int frameType() const;
    qint32 frameValue() const;

private:
    const unsigned char *lastFrame() const { return m_bytes.data() + m_fill - frameSize; }

    std::array<unsigned char, capacity> m_bytes{};
    int m_fill = 0;
};

#endif
