#ifndef VORNA_DEVICE_COMMANDWRITER_H
#define VORNA_DEVICE_COMMANDWRITER_H

#include "device/metercommand.h"

#include <QtGlobal>

#include <deque>

class Pacer;
class SerialLink;

// Writes meter commands whole and one at a time, each byte when its pause is
// over, without blocking: between bytes the event loop runs. After a
// command's last byte come its byte pause and the pause after a command.
// Commands requested meanwhile wait in order behind it.
class CommandWriter
{
public:
    // A newer set-point-and-gain sequence makes one still waiting stale.
    enum class Kind { Single, SetPointAndGain };

    static constexpr int afterCommandPauseMs = 200;

    CommandWriter(SerialLink &link, Pacer &pacer);

    // Queues a command; its first byte goes out no sooner than leadMs from now.
    void write(const MeterCommand &command, Kind kind = Kind::Single, int leadMs = 0);
    // Drops the commands of this kind still waiting, none of whose bytes went out.
    void dropWaiting(Kind kind);
    // Nothing goes out for ms from now (the meter settles after the port opens).
    void holdOff(int ms);
    // Writes the command under way and those waiting, blocking, and then the
    // pauses after the last one written. When the waiting commands would end
    // later than boundMs from now, those that do not fit are dropped, but
    // never the last one queued (the stop).
    void finish(int boundMs);
    // Completes the command under way (never cut on the wire), blocking, and
    // drops those waiting.
    void finishCurrent(int boundMs);
    // Forgets everything: the port has gone.
    void clear();
    bool isIdle() const;

private:
    struct Entry
    {
        MeterCommand command;
        Kind kind;
        qint64 notBefore;
    };

    void step();
    bool run(bool blocking, qint64 deadline);
    bool nextDue(qint64 &due, bool blocking, qint64 deadline);
    void writeNextByte(qint64 now);
    static qint64 duration(const MeterCommand &command);

    SerialLink &m_link;
    Pacer &m_pacer;
    std::deque<Entry> m_waiting;
    bool m_running = false;
    bool m_busy = false;
    MeterCommand m_current{};
    int m_nextByte = 0;
    // The next byte may go out from this time on.
    qint64 m_freeAt = 0;
};

#endif
