#ifndef VORNA_DEVICE_PACER_H
#define VORNA_DEVICE_PACER_H

#include <QtGlobal>

#include <functional>

// Time for the meter's pauses: a monotonic clock, one timed call back from
// the event loop, and a blocking wait for the few places that must finish
// their bytes before they return (closing the port).
class Pacer
{
public:
    virtual ~Pacer() = default;
    // Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;
    // Runs task once, ms from now, from the event loop; replaces a call still waiting.
    virtual void callAfter(int ms, std::function<void()> task) = 0;
    virtual void cancel() = 0;
    // Blocks the calling thread for ms; nothing else runs meanwhile.
    virtual void block(int ms) = 0;
};

#endif
