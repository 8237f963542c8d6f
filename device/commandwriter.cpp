#include "device/commandwriter.h"

#include "device/pacer.h"
#include "device/seriallink.h"

#include <algorithm>

CommandWriter::CommandWriter(SerialLink &link, Pacer &pacer) : m_link(link), m_pacer(pacer)
{
}

void CommandWriter::write(const MeterCommand &command, Kind kind, int leadMs)
{
    m_waiting.push_back({command, kind, m_pacer.nowMs() + leadMs});
    run(false, 0);
}

void CommandWriter::dropWaiting(Kind kind)
{
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [kind](const Entry &entry) { return entry.kind == kind; }),
                    m_waiting.end());
}

void CommandWriter::holdOff(int ms)
{
    m_freeAt = std::max(m_freeAt, m_pacer.nowMs() + ms);
}

void CommandWriter::finish(int boundMs)
{
    m_pacer.cancel();
    if (!run(true, m_pacer.nowMs() + boundMs))
        return;
    // The meter's pause after the last command, before anything else happens on the line.
    const qint64 rest = m_freeAt - m_pacer.nowMs();
    if (rest > 0 && m_link.isOpen())
        m_pacer.block(int(rest));
}

void CommandWriter::finishCurrent(int boundMs)
{
    m_waiting.clear();
    m_pacer.cancel();
    if (m_busy)
        run(true, m_pacer.nowMs() + boundMs);
}

void CommandWriter::clear()
{
    m_pacer.cancel();
    m_waiting.clear();
    m_busy = false;
    m_nextByte = 0;
}

bool CommandWriter::isIdle() const
{
    return !m_busy && m_waiting.empty();
}

void CommandWriter::step()
{
    run(false, 0);
}

// Writes every byte that is due; then either asks to be called back when the
// next one is due, or (blocking) waits for it. True if a byte went out.
bool CommandWriter::run(bool blocking, qint64 deadline)
{
    if (m_running)
        return false;
    m_running = true;
    bool wrote = false;
    qint64 due = 0;
    while (nextDue(due, blocking, deadline)) {
        const qint64 now = m_pacer.nowMs();
        if (due > now) {
            if (blocking) {
                m_pacer.block(int(due - now));
                continue;
            }
            m_pacer.callAfter(int(due - now), [this] { step(); });
            break;
        }
        // A command to a closed port is lost; there is nothing to pace then.
        if (!m_link.isOpen()) {
            clear();
            break;
        }
        writeNextByte(now);
        wrote = true;
    }
    m_running = false;
    return wrote;
}

// The time the next byte is due; false when nothing is left to write. While
// blocking, once a waiting command cannot end by the deadline (leaving time
// for the last one queued), all but the last are dropped.
bool CommandWriter::nextDue(qint64 &due, bool blocking, qint64 deadline)
{
    if (m_busy) {
        due = m_freeAt;
        return true;
    }
    while (!m_waiting.empty()) {
        const Entry &next = m_waiting.front();
        due = std::max(m_freeAt, next.notBefore);
        const qint64 start = std::max(due, m_pacer.nowMs());
        const bool fits =
            start + duration(next.command) + duration(m_waiting.back().command) <= deadline;
        if (blocking && m_waiting.size() > 1 && !fits) {
            m_waiting.erase(m_waiting.begin(), m_waiting.end() - 1);
            continue;
        }
        return true;
    }
    return false;
}

// Pauses run from the moment a byte really went out, so they are never short.
void CommandWriter::writeNextByte(qint64 now)
{
    if (!m_busy) {
        m_current = m_waiting.front().command;
        m_waiting.pop_front();
        m_busy = true;
        m_nextByte = 0;
    }
    m_link.writeByte(m_current.bytes[std::size_t(m_nextByte++)]);
    m_freeAt = now + m_current.bytePauseMs;
    if (m_nextByte == int(m_current.bytes.size())) {
        m_busy = false;
        m_freeAt += afterCommandPauseMs;
    }
}

qint64 CommandWriter::duration(const MeterCommand &command)
{
    return qint64(command.bytes.size()) * command.bytePauseMs + afterCommandPauseMs;
}
