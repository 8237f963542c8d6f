// Command bytes, their exact timing on the wire and the rules that decide
// when a command goes out. Time is moved by hand: no test sleeps.
#include "device/timerpacer.h"
#include "vornarig.h"

#include <QtTest>

namespace {
// "FE E2 04 0D" written from start, one byte each pause: "FE@100 E2@200 ...".
QString timed(const QString &bytes, qint64 start, int pause)
{
    // Splits the spaced hex and stamps each byte with its time, adding the pause after every byte,
    // so the last of four bytes lies three pauses after the first.
    QStringList out;
    qint64 at = start;
    for (const QString &byte : bytes.split(QLatin1Char(' '))) {
        out << QStringLiteral("%1@%2").arg(byte).arg(at);
        at += pause;
    }
    return out.join(QLatin1Char(' '));
}

// Keep-alive bytes go 25 ms apart.
QString keepAliveAt(qint64 start)
{
    return timed(QStringLiteral("FF 55 55 0D"), start, 25);
}

// The other commands' bytes go 100 ms apart.
QString slowAt(const QString &bytes, qint64 start)
{
    return timed(bytes, start, 100);
}

// Gain 1.25 and set point 35.5, from the gain's first byte on.
QString sequenceAt(qint64 start)
{
    // Each command waits the pause after its last byte plus 200 ms: the gain ends at start + 300,
    // so the set point starts at 300 + 100 + 200 = 600 and ends at 900, and the keep-alive starts
    // at 900 + 100 + 200 = 1200.
    return slowAt(QStringLiteral("FE E2 04 0D"), start) + ' ' +
           slowAt(QStringLiteral("FD 63 01 0D"), start + 600) + ' ' + keepAliveAt(start + 1200);
}

// Runs "<ms> <action> [value]" steps, moving time to each step first.
void play(VornaRig &rig, const QStringList &steps)
{
    // Step times are relative to rig.timeBase, and time is moved before the action so each acts at
    // its stated moment; a missing value reads as 0. "disconnect" is openLink(false), unlike
    // "close", which is closeLink().
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        rig.pacer->advanceTo(rig.timeBase + words.value(0).toLongLong());
        const QString action = words.value(1);
        const double value = words.value(2).toDouble();
        if (action == QLatin1String("open"))
            rig.vorna->openLink(true);
        else if (action == QLatin1String("disconnect"))
            rig.vorna->openLink(false);
        else if (action == QLatin1String("close"))
            rig.vorna->closeLink();
        else if (action == QLatin1String("zero"))
            rig.vorna->sendZero();
        else if (action == QLatin1String("start"))
            rig.vorna->setAcquiring(true);
        else if (action == QLatin1String("stop"))
            rig.vorna->setAcquiring(false);
        else if (action == QLatin1String("poll"))
            rig.poll();
        else if (action == QLatin1String("point"))
            rig.vorna->setPoint(value);
        else if (action == QLatin1String("gain"))
            rig.vorna->setGain(value);
        else if (action == QLatin1String("unplug"))
            rig.link->unplug();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    // Runs out whatever the steps left waiting, so the timeline also holds the bytes written after
    // the last step.
    rig.settle();
}

// One command as seen on the wire: its byte texts and their times, in step.
struct WireCommand
{
    QStringList bytes;
    QList<qint64> times;
};

// The timeline's bytes cut into 4-byte commands.
QList<WireCommand> commandsOf(const QString &timeline)
{
    QList<WireCommand> commands;
    WireCommand current;
    for (const QString &item : timeline.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('@'));
        // Entries whose text is not two characters, such as open@0 or close@800, are events, not
        // bytes, and are skipped.
        if (parts.value(0).size() != 2)
            continue;
        current.bytes << parts.value(0);
        current.times << parts.value(1).toLongLong();
        // Bytes are grouped four at a time by order alone, so a command cut short or a byte of
        // another command between them shows up as a wrong group.
        if (current.bytes.size() == 4) {
            commands << current;
            current = {};
        }
    }
    // A trailing group of fewer than four bytes is kept so the size check catches it.
    if (!current.bytes.isEmpty())
        commands << current;
    return commands;
}
} // namespace

class TstVornaCommands : public QObject
{
    Q_OBJECT

private slots:
    void setPointAndGainEncoding_data();
    void setPointAndGainEncoding();
    void commandTimeline_data();
    void commandTimeline();
    void portName_data();
    void portName();
    void valuesOnClosedPortWaitForOpen();
    void twoSetPointsSendOnce();
    void commandDroppedWhileCountdownPending();
    void closeLinkWhileCountdownPendingSendsNothing();
    void openOnOpenPortReopens();
    void openOnClosedPortIsQuiet();
    void failedOpen();
    void acquiringOnClosedPort();
    void stopAcquiringWritesKeepAliveFirst();
    void keepAliveResend_data();
    void keepAliveResend();
    void commandsNeverInterleaveUnderAStorm();
    void destroyedWhileWriting();
};

void TstVornaCommands::setPointAndGainEncoding_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("point");
    QTest::addColumn<QString>("bytes");

    // Gain and set point are set before the port opens; the first poll after opening sends gain,
    // set point and a keep-alive. 35.5 is 355 tenths, 0x0163, and 1.25 is 1250 thousandths,
    // 0x04E2, both low byte first.
    QTest::newRow("35.5 and 1.25") << 1.25 << 35.5 << "FE E2 04 0D FD 63 01 0D FF 55 55 0D";
    QTest::newRow("set point 0") << 1.0 << 0.0 << "FE E8 03 0D FD 00 00 0D FF 55 55 0D";
    QTest::newRow("gain 70 keeps 16 bits")
        << 70.0 << 150.0 << "FE 70 11 0D FD DC 05 0D FF 55 55 0D";
    QTest::newRow("gain 1.001 not cut to 1.000")
        << 1.001 << 12.3 << "FE E9 03 0D FD 7B 00 0D FF 55 55 0D";
}

void TstVornaCommands::setPointAndGainEncoding()
{
    QFETCH(double, gain);
    QFETCH(double, point);
    QFETCH(QString, bytes);
    VornaRig rig;
    rig.vorna->setGain(gain);
    rig.vorna->setPoint(point);
    QVERIFY(rig.vorna->openLink(true));
    // Clearing after the open leaves only what the poll writes.
    rig.trace.clear();
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeBytes(), bytes);
}

// Every byte at its time, from the moment the steps start (ms). "settled":
// the link was opened long before and its set point and gain went out.
// blockedMs: how long the calls themselves kept the caller waiting.
void TstVornaCommands::commandTimeline_data()
{
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("timeline");
    QTest::addColumn<bool>("openAfter");
    QTest::addColumn<int>("blockedMs");

    const QString zero = QStringLiteral("FC 00 00 0D");
    const QString stop = QStringLiteral("FB 00 00 0D");
    // Opening alone writes nothing; after the poll at 10 the sequence starts at 100.
    QTest::newRow("set point and gain after opening")
        << false << QStringList{"0 open", "10 poll"} << "open@0 " + sequenceAt(100) << true << 0;
    // The zero asked at 1400 goes out at 1600, after the keep-alive that closed the sequence, and
    // is followed by a keep-alive of its own at 2200.
    QTest::newRow("next command waits for the pause after the last")
        << false << QStringList{"0 open", "10 poll", "1400 zero"}
        << "open@0 " + sequenceAt(100) + ' ' + slowAt(zero, 1600) + ' ' + keepAliveAt(2200) << true
        << 0;
    QTest::newRow("zero") << true << QStringList{"0 zero"}
                          << slowAt(zero, 0) + ' ' + keepAliveAt(600) << true << 0;
    QTest::newRow("start") << true << QStringList{"0 start"} << keepAliveAt(0) << true << 0;
    QTest::newRow("stop") << true << QStringList{"0 stop"} << keepAliveAt(0) << true << 0;
    // Closing a settled link writes a stop and holds the caller until the stop's last byte at 500
    // plus its 100 ms pause and the 200 ms gap: close@800, 800 ms blocked.
    QTest::newRow("close") << true << QStringList{"0 close"} << slowAt(stop, 200) + " close@800"
                           << false << 800;
    // The keep-alive ends at 75, so the stop may start at 75 + 25 + 200 = 300; the caller, who
    // closed at 100, is held until 900, which is 800 ms.
    QTest::newRow("close after a keep-alive")
        << true << QStringList{"0 start", "100 close"}
        << keepAliveAt(0) + ' ' + slowAt(stop, 300) + " close@900" << false << 800;
    // The start asked at 150, inside the zero, gets its keep-alive after the zero's own: that ends
    // at 675, so 675 + 25 + 200 = 900.
    QTest::newRow("requested during another's pauses goes after")
        << true << QStringList{"0 zero", "150 start"}
        << slowAt(zero, 0) + ' ' + keepAliveAt(600) + ' ' + keepAliveAt(900) << true << 0;
    // The stop waits behind the zero and its keep-alive and starts at 900; the close comes at 1200
    // + 100 + 200 = 1500, so the caller waits 1500 - 150 = 1350.
    QTest::newRow("close during another's pauses")
        << true << QStringList{"0 zero", "150 close"}
        << slowAt(zero, 0) + ' ' + keepAliveAt(600) + ' ' + slowAt(stop, 900) + " close@1500"
        << false << 1350;
    // The zero asked at 150, while the sequence is going out, never reaches the wire: the close
    // sends only the stop after the sequence and holds the caller 2200 - 160 = 2040.
    QTest::newRow("close drops what does not fit its wait")
        << false << QStringList{"0 open", "10 poll", "150 zero", "160 close"}
        << "open@0 " + sequenceAt(100) + ' ' + slowAt(stop, 1600) + " close@2200" << false << 2040;
    // A disconnect at 250 lets the gain already begun finish at 400, then closes at once without a
    // stop; the caller waits 150.
    QTest::newRow("disconnect completes the command under way")
        << false << QStringList{"0 open", "10 poll", "250 disconnect"}
        << "open@0 FE@100 E2@200 04@300 0D@400 close@400" << false << 150;
    // Opening again at 250 finishes the gain (150 ms), closes, and waits 100 before opening at
    // 500, 250 ms in all; the whole sequence goes out again after the next poll.
    QTest::newRow("reopen during the set point and gain")
        << false << QStringList{"0 open", "10 poll", "250 open", "510 poll"}
        << "open@0 FE@100 E2@200 04@300 0D@400 close@400 open@500 " + sequenceAt(700) << true
        << 250;
    // The set point 40 asked at 150 drops the set point and keep-alive still waiting; the gain is
    // sent again before the new set point, 400 tenths being 0x0190.
    QTest::newRow("newest set point replaces a waiting sequence")
        << false << QStringList{"0 open", "10 poll", "150 point 40", "160 poll"}
        << "open@0 " + slowAt(QStringLiteral("FE E2 04 0D"), 100) + ' ' +
               slowAt(QStringLiteral("FE E2 04 0D"), 700) + ' ' +
               slowAt(QStringLiteral("FD 90 01 0D"), 1300) + ' ' + keepAliveAt(1900)
        << true << 0;
    // A changed set point waits for a poll; the zero asked meanwhile is dropped, and the poll at
    // 10 sends gain and set point at once.
    QTest::newRow("zero while the set point is pending is dropped")
        << true << QStringList{"0 point 40", "5 zero", "10 poll"}
        << slowAt(QStringLiteral("FE E2 04 0D"), 10) + ' ' +
               slowAt(QStringLiteral("FD 90 01 0D"), 610) + ' ' + keepAliveAt(1210)
        << true << 0;
    // A changed value still waiting when the link closes is never sent, and no stop goes out
    // either.
    QTest::newRow("close while the set point is pending")
        << true << QStringList{"0 gain 2", "5 close"} << "close@5" << false << 0;
    // After the unplug the rest of the zero never goes out and the link reads closed, with no
    // close event.
    QTest::newRow("unplugged in the middle of a command")
        << true << QStringList{"0 zero", "150 unplug"} << "FC@0 00@100" << false << 0;
    // The disconnect closes the settled link without a stop; closeLink on the now closed port
    // writes no stop but still records a close.
    QTest::newRow("close on a closed port")
        << true << QStringList{"0 disconnect", "100 close"} << "close@0 close@100" << false << 0;
}

void TstVornaCommands::commandTimeline()
{
    QFETCH(bool, settled);
    QFETCH(QStringList, steps);
    QFETCH(QString, timeline);
    QFETCH(bool, openAfter);
    QFETCH(int, blockedMs);
    VornaRig rig;
    rig.vorna->setCom(QStringLiteral("/dev/fake"));
    rig.vorna->setGain(1.25);
    rig.vorna->setPoint(35.5);
    // A settled rig has had its first sequence sent; the extra second puts the steps well past the
    // gap that followed it.
    if (settled) {
        rig.openAndSettle(1.25, 35.5);
        rig.pacer->advance(1000);
    }
    rig.timeBase = rig.pacer->nowMs();
    play(rig, steps);
    QCOMPARE(rig.takeTimeline(), timeline);
    QCOMPARE(rig.vorna->isOpen(), openAfter);
    int blocked = 0;
    // Trace entries starting with p record how long a call kept its caller waiting, in ms; their
    // sum is what blockedMs counts.
    for (const QString &item : qAsConst(rig.trace)) {
        if (item.startsWith(QLatin1Char('p')))
            blocked += item.mid(1).toInt();
    }
    QCOMPARE(blocked, blockedMs);
}

void TstVornaCommands::portName_data()
{
    QTest::addColumn<QString>("com");
    QTest::addColumn<QString>("name");
#ifdef Q_OS_WIN
    QTest::newRow("number") << "3"
                            << "\\\\.\\COM3";
#else
    // Outside Windows a bare number n names /dev/ttyS(n-1); 0 and any other text pass through as
    // they are.
    QTest::newRow("COM1") << "1"
                          << "/dev/ttyS0";
    QTest::newRow("COM3") << "3"
                          << "/dev/ttyS2";
    QTest::newRow("COM12") << "12"
                           << "/dev/ttyS11";
    QTest::newRow("no COM0") << "0"
                             << "0";
    QTest::newRow("adapter name") << "ttyUSB0"
                                  << "ttyUSB0";
    QTest::newRow("path") << "/dev/pts/4"
                          << "/dev/pts/4";
    QTest::newRow("empty") << ""
                           << "";
#endif
}

void TstVornaCommands::portName()
{
    QFETCH(QString, com);
    QFETCH(QString, name);
    QCOMPARE(Vorna::portName(com), name);
    VornaRig rig;
    rig.vorna->setCom(com);
    rig.vorna->openLink(true);
    // The link is opened with the mapped name, while com() keeps the text as it was set.
    QCOMPARE(rig.trace.value(0), "open:" + name);
    QCOMPARE(rig.vorna->com(), com);
}

void TstVornaCommands::valuesOnClosedPortWaitForOpen()
{
    VornaRig rig;
    // Set while closed, the values are kept but nothing is written, even on a poll; opening and
    // polling then sends them.
    rig.vorna->setPoint(35.5);
    rig.vorna->setGain(1.25);
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
    QCOMPARE(rig.vorna->point(), 35.5);
    QCOMPARE(rig.vorna->gain(), 1.25);
    rig.vorna->openLink(true);
    rig.trace.clear();
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E2 04 0D FD 63 01 0D FF 55 55 0D"));
}

void TstVornaCommands::twoSetPointsSendOnce()
{
    VornaRig rig;
    rig.openAndSettle(1.25, 10.0);
    // After two set points the first poll writes nothing, the next writes one sequence carrying
    // only the newest value, and a later poll writes nothing more.
    rig.vorna->setPoint(20.0);
    rig.vorna->setPoint(35.5);
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E2 04 0D FD 63 01 0D FF 55 55 0D"));
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
}

void TstVornaCommands::commandDroppedWhileCountdownPending()
{
    VornaRig rig;
    rig.openAndSettle();
    // With a set point change pending, the zero and the start's keep-alive write nothing, yet the
    // acquiring flag still changes.
    rig.vorna->setPoint(40.0);
    rig.vorna->sendZero();
    rig.vorna->setAcquiring(true);
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
    QVERIFY(rig.vorna->isAcquiring());
}

void TstVornaCommands::closeLinkWhileCountdownPendingSendsNothing()
{
    VornaRig rig;
    rig.openAndSettle();
    // The pending gain is dropped: the close writes no stop, only the close event.
    rig.vorna->setGain(2.0);
    rig.vorna->closeLink();
    QCOMPARE(rig.takeTrace(), QStringLiteral("close"));
    QVERIFY(!rig.vorna->isOpen());
}

void TstVornaCommands::openOnOpenPortReopens()
{
    VornaRig rig;
    rig.openAndSettle();
    // Opening an open port closes it, waits 100 ms and opens again, then sends the sequence anew;
    // the bytes carry gain 1.000 (0x03E8) and set point 35.0 (0x015E).
    QVERIFY(rig.vorna->openLink(true));
    QCOMPARE(rig.takeTrace(), "close p100 open:" + Vorna::portName(QStringLiteral("/dev/fake")));
    QVERIFY(rig.vorna->isOpen());
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E8 03 0D FD 5E 01 0D FF 55 55 0D"));
}

void TstVornaCommands::openOnClosedPortIsQuiet()
{
    VornaRig rig;
    // openLink(false) on a closed port succeeds with nothing recorded; on an open one it closes
    // without a stop.
    QVERIFY(rig.vorna->openLink(false));
    QCOMPARE(rig.takeTrace(), QString());
    rig.openAndSettle();
    QVERIFY(rig.vorna->openLink(false));
    QCOMPARE(rig.takeTrace(), QStringLiteral("close"));
    QVERIFY(!rig.vorna->isOpen());
}

void TstVornaCommands::failedOpen()
{
    VornaRig rig;
    // No com was set, so the attempt is recorded with the name of an empty com; after the refused
    // open a poll writes nothing despite the pending set point.
    rig.link->refuseOpen(true);
    rig.vorna->setPoint(20.0);
    QVERIFY(!rig.vorna->openLink(true));
    QCOMPARE(rig.takeTrace(), "open:" + Vorna::portName(QString()));
    QVERIFY(!rig.vorna->isOpen());
    rig.poll();
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
}

void TstVornaCommands::acquiringOnClosedPort()
{
    VornaRig rig;
    // On a closed port setPaused drives isAcquiring directly, while setAcquiring(true) leaves it
    // false and does not restart the clock; nothing is written either way.
    rig.vorna->setPaused(false);
    QVERIFY(rig.vorna->isAcquiring());
    rig.vorna->setAcquiring(true);
    QVERIFY(!rig.vorna->isAcquiring());
    QCOMPARE(rig.clock->restarts(), 0);
    rig.settle();
    QCOMPARE(rig.takeTrace(), QString());
    rig.vorna->setPaused(false);
    QVERIFY(rig.vorna->isAcquiring());
    rig.vorna->setPaused(true);
    QVERIFY(!rig.vorna->isAcquiring());
}

// The keep-alive's first byte is on the wire when the flag changes; the
// rest follows on time while the caller goes on.
void TstVornaCommands::stopAcquiringWritesKeepAliveFirst()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    // Starting restarts the clock once.
    QCOMPARE(rig.clock->restarts(), 1);
    QVERIFY(rig.vorna->isAcquiring());
    rig.pacer->advance(1000);
    rig.trace.clear();
    rig.timeline.clear();
    rig.timeBase = rig.pacer->nowMs();
    rig.vorna->setAcquiring(false);
    QCOMPARE(rig.takeTrace(), QStringLiteral("FF"));
    QVERIFY(!rig.vorna->isAcquiring());
    rig.settle();
    QCOMPARE(rig.takeTimeline(), keepAliveAt(0));
}

void TstVornaCommands::keepAliveResend_data()
{
    QTest::addColumn<bool>("alwaysOn");
    QTest::addColumn<bool>("acquiring");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("idle") << false << false << "";
    QTest::newRow("always on") << true << false << "FF 55 55 0D";
    QTest::newRow("acquiring") << false << true << "FF 55 55 0D";
}

void TstVornaCommands::keepAliveResend()
{
    QFETCH(bool, alwaysOn);
    QFETCH(bool, acquiring);
    QFETCH(QString, bytes);
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAlwaysOn(alwaysOn);
    QCOMPARE(rig.vorna->isAlwaysOn(), alwaysOn);
    rig.vorna->setPaused(!acquiring);
    // The open's poll counted 1; 1999 more reach the limit without passing it.
    for (int i = 0; i < 1999; ++i)
        rig.pollWith(i % 100 == 0 ? VornaRig::frame(3, 0) : QByteArray());
    // A timeout frame every 100 polls keeps the meter answering; up to the limit no row has a
    // keep-alive resent.
    QCOMPARE(rig.takeTrace(), QString());
    rig.timeline.clear();
    rig.timeBase = rig.pacer->nowMs();
    // This poll passes the limit: the keep-alive goes out only when always-on or acquiring, its
    // first byte at this poll's time.
    rig.poll();
    // The poll goes on every 10 ms while the keep-alive goes out.
    for (int i = 0; i < 10; ++i)
        rig.pollWith(QByteArray());
    QCOMPARE(rig.takeBytes(), bytes);
    QCOMPARE(rig.takeTimeline(), bytes.isEmpty() ? QString() : keepAliveAt(0));
    // With the 10 polls above, 1999 polls after the one that passed the limit stay under it again,
    // so nothing more goes out in any row.
    for (int i = 0; i < 1999 - 10; ++i)
        rig.pollWith(i % 100 == 0 ? VornaRig::frame(3, 0) : QByteArray());
    QCOMPARE(rig.takeTrace(), QString());
}

// User actions and polls in a fixed, dense pattern for a simulated minute:
// every command on the wire is whole, its bytes exactly a pause apart, and
// the next one starts no sooner than the pause after its last byte.
void TstVornaCommands::commandsNeverInterleaveUnderAStorm()
{
    VornaRig rig;
    rig.openAndSettle(1.25, 35.5);
    rig.timeline.clear();
    double lastPoint = 35.5;
    int actions = 0;
    // 6000 polls make the simulated minute. An action falls on the polls where (poll * 7919) % 97
    // is below 9, about 9 in 97, and (poll * 31) % 7 picks which; the pattern is fixed, so every
    // run plays the same storm.
    for (int poll = 0; poll < 6000; ++poll) {
        rig.pollWith(VornaRig::frame(3, 0));
        if ((poll * 7919) % 97 >= 9)
            continue;
        ++actions;
        switch ((poll * 31) % 7) {
        case 0:
            rig.vorna->sendZero();
            break;
        case 1:
            rig.vorna->setAcquiring(true);
            break;
        case 2:
            rig.vorna->setAcquiring(false);
            break;
        case 3:
            // Set points run over 0.0..149.9 and gains over 1.000..1.299; lastPoint tracks the
            // newest set point for the final check.
            lastPoint = (poll % 1500) / 10.0;
            rig.vorna->setPoint(lastPoint);
            break;
        case 4:
            rig.vorna->setGain(1.0 + (poll % 300) / 1000.0);
            break;
        case 5:
            rig.vorna->setPaused(poll % 2 == 0);
            break;
        default:
            rig.vorna->setAlwaysOn(poll % 3 == 0);
            break;
        }
    }
    // A few more polls and the settle let any pending sequence go out before closeLink sends the
    // stop.
    for (int i = 0; i < 3; ++i)
        rig.pollWith(VornaRig::frame(3, 0));
    rig.settle();
    rig.vorna->closeLink();

    const QList<WireCommand> commands = commandsOf(rig.takeTimeline());
    // The lower bounds make sure the storm really acted and wrote, so the checks below cannot pass
    // on an empty timeline.
    QVERIFY2(actions > 300, qPrintable(QString::number(actions)));
    QVERIFY2(commands.size() > 50, qPrintable(QString::number(commands.size())));
    qint64 freeAt = 0;
    for (const WireCommand &command : commands) {
        const QString text = command.bytes.join(QLatin1Char(' '));
        QCOMPARE(command.bytes.size(), 4);
        // Each group must start with a command byte and end with 0x0D; a group shifted by one byte
        // fails here.
        QVERIFY2(QStringList({"FB", "FC", "FD", "FE", "FF"}).contains(command.bytes.first()),
                 qPrintable(text));
        QCOMPARE(command.bytes.last(), QStringLiteral("0D"));
        if (command.bytes.first() == QLatin1String("FF"))
            QCOMPARE(text, QStringLiteral("FF 55 55 0D"));
        if (command.bytes.first() == QLatin1String("FC") ||
            command.bytes.first() == QLatin1String("FB"))
            QCOMPARE(text.mid(2), QStringLiteral(" 00 00 0D"));
        const int pause = command.bytes.first() == QLatin1String("FF") ? 25 : 100;
        // freeAt is the earliest start the previous command allows: its last byte, its own pause,
        // and 200 ms more.
        QVERIFY2(command.times.first() >= freeAt, qPrintable(text));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(command.times[i] - command.times[i - 1], qint64(pause));
        freeAt = command.times.last() + pause + 200;
    }
    // closeLink's stop is the last command.
    QCOMPARE(commands.last().bytes.first(), QStringLiteral("FB"));
    // The newest set point reached the meter before the stop.
    const int units = int(lastPoint * 10 + 0.5);
    QString lastSetPoint;
    for (const WireCommand &command : commands) {
        if (command.bytes.first() == QLatin1String("FD"))
            lastSetPoint = command.bytes.join(QLatin1Char(' '));
    }
    QCOMPARE(lastSetPoint, QString::asprintf("FD %02X %02X 0D", units & 0xFF, (units >> 8) & 0xFF));
    QVERIFY(!rig.vorna->isOpen());
}

// The real timers: a command still waiting when the link goes away must not
// call back into it. The poll timer's first tick sends the set point and gain.
void TstVornaCommands::destroyedWhileWriting()
{
    QStringList trace;
    // The trace is shared with the fake link; after the open it holds the open event and then the
    // gain's first byte.
    auto link = std::make_unique<FakeSerialLink>(&trace);
    // TimerPacer runs on real timers, unlike the rig's pacer, which is moved by hand.
    auto vorna = std::make_unique<Vorna>(std::move(link), std::make_unique<TimerPacer>(),
                                         std::make_unique<FakeClock>());
    vorna->setCom(QStringLiteral("/dev/fake"));
    QVERIFY(vorna->openLink(true));
    QTRY_COMPARE(trace.size(), 2);
    QCOMPARE(trace.last(), QStringLiteral("FE"));
    // The device is destroyed with the gain's next bytes still waiting; 300 ms is three 100 ms
    // pauses, long enough for a leftover timer to have fired and written.
    vorna.reset();
    QTest::qWait(300);
    QCOMPARE(trace.size(), 2);
}

QTEST_GUILESS_MAIN(TstVornaCommands)
#include "tst_vorna_commands.moc"
