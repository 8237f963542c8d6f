#ifndef VORNA_DEVICE_EVENTPACER_H
#define VORNA_DEVICE_EVENTPACER_H

#include "device/pacer.h"

// The meter's pause: process pending events once, then block.
class EventPacer : public Pacer
{
public:
    void pause(int ms) override;
};

#endif
