#ifndef VORNA_DEVICE_PACER_H
#define VORNA_DEVICE_PACER_H

// Waits between the bytes of a meter command.
class Pacer
{
public:
    virtual ~Pacer() = default;
    virtual void pause(int ms) = 0;
};

#endif
