#include "device/reconnector.h"

#include "device/vorna.h"

Reconnector::Reconnector(Vorna &vorna, QObject *parent, int retryMs)
    : QObject(parent), device(vorna)
{
    timer.setInterval(retryMs);
    connect(&timer, &QTimer::timeout, this, &Reconnector::retry);
    // Any frame is a sign of life.
    connect(&device, &Vorna::loadChanged, this, &Reconnector::frameArrived);
    connect(&device, &Vorna::battChanged, this, &Reconnector::frameArrived);
    connect(&device, &Vorna::toutChanged, this, &Reconnector::frameArrived);
}

// Either way a fresh start: a connect the user asks for is reported as usual.
void Reconnector::setWanted(bool on)
{
    wanted = on;
    timer.stop();
    retrying = false;
    probing = false;
}

void Reconnector::linkLost()
{
    probing = false;
    if (!wanted)
        return;
    retrying = true;
    if (!timer.isActive())
        timer.start();
}

void Reconnector::retry()
{
    if (!wanted || !retrying) {
        timer.stop();
        return;
    }
    // Opened and waiting for the meter to answer: the silence watch decides.
    if (probing && device.isOpen())
        return;
    ++attemptCount;
    probing = device.openLink(true);
}

void Reconnector::frameArrived()
{
    if (!probing)
        return;
    probing = false;
    retrying = false;
    timer.stop();
    emit reconnected();
}
