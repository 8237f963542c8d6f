#ifndef VORNA_ACQUISITION_ACQUISITIONSESSION_H
#define VORNA_ACQUISITION_ACQUISITIONSESSION_H

#include <QMetaObject>
#include <QObject>
#include <QVector>

class Implant;
class Reconnector;
class Vorna;

// The join of the meter and the current implant: the one place a sample and
// the reference torque travel through. The bound implant takes the meter's
// samples; the meter's set point follows the bound implant's reference (the
// panel edits the implant, never the meter). The meter's loss and return are
// heard here and told on, so that whoever drives the acquisition needs no
// other tie to the link.
class AcquisitionSession : public QObject
{
    Q_OBJECT

public:
    AcquisitionSession(Vorna &meter, Reconnector &reconnector, QObject *parent = nullptr);

    Vorna &meter() const { return vorna; }
    // The implant taking the samples; none (nullptr) between two bindings.
    Implant *implant() const { return bound; }

    // Binds implant (unbinding the one before) and gives the meter its
    // reference. An implant that is destroyed unbinds itself.
    void bind(Implant *implant);
    void unbind();

    // A new curve on the bound implant: its samples go, what the meter sent
    // meanwhile is stale, and the curve is dated now.
    void startCurve();

signals:
    // The bound implant was cleared and dated for a new curve.
    void curveStarted(Implant *implant);
    // The meter cannot be reached or has gone silent.
    void meterLost();
    // After a loss: the meter answers again.
    void meterReturned();

private:
    // The meter is told only a reference it does not hold already: the
    // bytes of a set point go out once per change.
    void sendReference();

    Vorna &vorna;
    Implant *bound = nullptr;
    QVector<QMetaObject::Connection> bindings;
};

#endif
