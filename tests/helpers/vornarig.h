#ifndef VORNA_TESTS_VORNARIG_H
#define VORNA_TESTS_VORNARIG_H

#include "device/vorna.h"
#include "fakeclock.h"
#include "fakepacer.h"
#include "fakeseriallink.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// A Vorna on a fake line, fake pause and fake clock, with a trace of what it
// wrote and a log of what it emitted.
class VornaRig
{
public:
    VornaRig();

    // Opens the link and lets the first poll send the set point and gain.
    void openAndSettle(double gain = 1.0, double point = 35.0);
    void poll();
    // Feeds bytes, moves the clock on by ms and polls.
    void pollWith(const QByteArray &bytes, int ms = 10);
    QString takeTrace();
    QString takeBytes();
    QString takeEvents();

    static QByteArray frame(int type, qint32 raw);

    QStringList trace;
    QStringList events;
    FakeSerialLink *link = nullptr;
    FakeClock *clock = nullptr;
    FakePacer *pacer = nullptr;
    std::unique_ptr<Vorna> vorna;
};

#endif
