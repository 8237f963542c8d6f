#ifndef VORNA_DEVICE_CLOCK_H
#define VORNA_DEVICE_CLOCK_H

// The acquisition clock: whole milliseconds since the last restart.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual void restart() = 0;
    // 0 while the clock has never been started.
    virtual int elapsedMs() const = 0;
};

#endif
