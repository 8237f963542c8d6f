/*
 * Turns the bytes the program writes, which may arrive in chunks of any size, into the meter's
 * 4-byte commands. Each call to feed appends to m_pending and scans for a byte of FB or above
 * whose fourth byte is 0D, and decode turns each such command into a Command. An incomplete tail
 * stays in m_pending for the next call. Skipped bytes collect in m_garbage, and flushGarbage emits
 * them as one Garbage command before the next decoded command and at the end of every feed call.
 */
#include "commanddecoder.h"

#include <cstdio>

namespace {
constexpr unsigned char firstCode = 0xFB;
constexpr unsigned char commandEnd = 0x0D;
constexpr std::size_t commandSize = 4;

// Uppercase two-digit hex with a space between bytes; item holds " XX" plus its terminator, which
// is exactly 4 chars.
std::string hex(const unsigned char *bytes, std::size_t size)
{
    std::string text;
    char item[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(item, sizeof item, i ? " %02X" : "%02X", bytes[i]);
        text += item;
    }
    return text;
}

std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

std::vector<CommandDecoder::Command> CommandDecoder::feed(const unsigned char *bytes,
                                                          std::size_t size)
{
    m_pending.insert(m_pending.end(), bytes, bytes + size);
    std::vector<Command> out;
    std::size_t at = 0;
    while (at < m_pending.size()) {
        const unsigned char *head = m_pending.data() + at;
        // A byte below FB can never start a command, so it is dropped one at a time.
        if (head[0] < firstCode) {
            m_garbage += (m_garbage.empty() ? "" : " ") + hex(head, 1);
            ++at;
            continue;
        }
        // Fewer than 4 bytes left: stop and keep them in m_pending until the next feed completes
        // the command.
        if (m_pending.size() - at < commandSize)
            break;
        // Only the head byte is dropped, not all four, so a real command that starts inside this
        // window is still found.
        if (head[3] != commandEnd) {
            m_garbage += (m_garbage.empty() ? "" : " ") + hex(head, 1);
            ++at;
            continue;
        }
        flushGarbage(out);
        out.push_back(decode(head));
        at += commandSize;
    }
    // Only the consumed prefix is erased; the unfinished tail stays for the next call.
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(at));
    flushGarbage(out);
    return out;
}

CommandDecoder::Command CommandDecoder::decode(const unsigned char *command)
{
    using Kind = Command::Kind;
    // The two data bytes are little-endian, e.g. FE E2 04 0D gives 0x04E2 = 1250, which becomes
    // "gain 1.250".
    const unsigned value = unsigned(command[1]) | unsigned(command[2]) << 8;
    switch (command[0]) {
    case 0xFF:
        // Any FF command other than FF 55 55 0D falls through to Unknown.
        if (command[1] == 0x55 && command[2] == 0x55)
            return {Kind::KeepAlive, 0, "keepalive"};
        break;
    case 0xFE:
        return {Kind::Gain, value / 1000.0, format("gain %.3f", value / 1000.0)};
    case 0xFD:
        return {Kind::SetPoint, value / 10.0, format("setpoint %.1f", value / 10.0)};
    case 0xFC:
        return {Kind::Zero, 0, "zero"};
    case 0xFB:
        return {Kind::Stop, 0, "stop"};
    default:
        break;
    }
    return {Kind::Unknown, 0, "unknown " + hex(command, commandSize)};
}

void CommandDecoder::flushGarbage(std::vector<Command> &out)
{
    if (m_garbage.empty())
        return;
    out.push_back({Command::Kind::Garbage, 0, "garbage " + m_garbage});
    m_garbage.clear();
}
