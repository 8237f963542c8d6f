#ifndef VORNA_TESTS_VORNARIG_H
#define VORNA_TESTS_VORNARIG_H

#include "device/vorna.h"
#include "fakeclock.h"
#include "fakepacer.h"
#include "fakeseriallink.h"
#include "faketicker.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// A Vorna on a fake line, hand-moved time, fake clock and a poll timer
// ticked by hand, with a trace of what it wrote, a timeline of when, and a
// log of what it emitted.
class VornaRig
{
public:
    VornaRig();

    // Opens the link and lets the first poll send the set point and gain.
    void openAndSettle(double gain = 1.0, double point = 35.0);
    // One tick of the poll timer (none while the timer is stopped, as before
    // the first open or after a failed one).
    void poll();
    // Feeds bytes, moves time on by ms (commands go on being written) and polls.
    void pollWith(const QByteArray &bytes, int ms = 10);
    // Lets every command requested so far go out.
    void settle();
    QString takeTrace();
    QString takeBytes();
    // "FE@100 E2@200 ... close@1500": bytes, opens and closes at their time.
    QString takeTimeline();
    QString takeEvents();

    static QByteArray frame(int type, qint32 raw);

    QStringList trace;
    // Times in the timeline count from here.
    qint64 timeBase = 0;
    QStringList timeline;
    QStringList events;
    FakeSerialLink *link = nullptr;
    FakeClock *clock = nullptr;
    FakePacer *pacer = nullptr;
    FakeTicker *ticker = nullptr;
    std::unique_ptr<Vorna> vorna;
};

#endif
