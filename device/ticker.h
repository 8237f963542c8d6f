#ifndef VORNA_DEVICE_TICKER_H
#define VORNA_DEVICE_TICKER_H

#include <QObject>

// The poll's heartbeat: a repeating timer, behind an interface so that tests
// can make each poll happen by hand.
class Ticker : public QObject
{
    Q_OBJECT

public:
    ~Ticker() override = default;

    // Ticks every intervalMs from now on, until stopped.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;

signals:
    void tick();
};

#endif
