/*
 * Routes the meter's samples into one bound implant and keeps the meter's set point equal to that
 * implant's reference, relaying the meter's loss and the reconnector's return as its own signals.
 * bind() unbinds first, so at most one implant's connections exist.
 */
#include "acquisition/acquisitionsession.h"

#include "device/reconnector.h"
#include "device/vorna.h"
#include "model/implant.h"

#include <QDateTime>

AcquisitionSession::AcquisitionSession(Vorna &meter, Reconnector &reconnector, QObject *parent)
    : QObject(parent), vorna(meter)
{
    connect(&vorna, &Vorna::warnNotConnected, this, &AcquisitionSession::meterLost);
    connect(&reconnector, &Reconnector::reconnected, this, &AcquisitionSession::meterReturned);
}

void AcquisitionSession::bind(Implant *implant)
{
    unbind();
    if (!implant)
        return;
    bound = implant;
    bindings = {
        connect(&vorna, &Vorna::newDatum, implant, &Implant::add),
        // Reference, tolerance or colour: only a new reference reaches the meter.
        connect(implant, &Implant::appearanceChanged, this, &AcquisitionSession::sendReference),
        connect(implant, &QObject::destroyed, this, &AcquisitionSession::unbind),
    };
    sendReference();
}

void AcquisitionSession::unbind()
{
    for (const QMetaObject::Connection &binding : qAsConst(bindings))
        disconnect(binding);
    bindings.clear();
    bound = nullptr;
}

void AcquisitionSession::startCurve()
{
    if (!bound)
        return;
    // Clearing, then flushing, then dating leaves the new curve with neither old samples nor input
    // queued before the start.
    bound->clearData();
    vorna.flushInput();
    bound->dateTime = QDateTime::currentDateTime();
    emit curveStarted(bound);
}

void AcquisitionSession::sendReference()
{
    // Nothing is sent while no implant is bound.
    if (bound && bound->reference != vorna.point())
        vorna.setPoint(bound->reference);
}
