// Command bytes, pauses and the rules that decide when a command goes out.
#include "vornarig.h"

#include <QtTest>

namespace {
const QString keepAlive = QStringLiteral("FF p25 55 p25 55 p25 0D p25 p200");

QString slow(const QString &bytes)
{
    QStringList out;
    for (const QString &byte : bytes.split(QLatin1Char(' ')))
        out << byte << QStringLiteral("p100");
    out << QStringLiteral("p200");
    return out.join(QLatin1Char(' '));
}
} // namespace

class TstVornaCommands : public QObject
{
    Q_OBJECT

private slots:
    void setPointAndGainEncoding_data();
    void setPointAndGainEncoding();
    void commandPacing_data();
    void commandPacing();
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
    void commandRequestedInsidePausesGoesAfter();
    void closeRequestedInsidePausesClosesAfterStop();
    void keepAliveResend_data();
    void keepAliveResend();
};

void TstVornaCommands::setPointAndGainEncoding_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("point");
    QTest::addColumn<QString>("bytes");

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
    rig.trace.clear();
    rig.poll();
    QCOMPARE(rig.takeBytes(), bytes);
}

void TstVornaCommands::commandPacing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("trace");

    QTest::newRow("set point and gain")
        << "poll" << slow("FE E2 04 0D") + ' ' + slow("FD 63 01 0D") + ' ' + keepAlive;
    QTest::newRow("zero") << "zero" << slow("FC 00 00 0D") + ' ' + keepAlive;
    QTest::newRow("close") << "close"
                           << "p200 " + slow("FB 00 00 0D") + " close";
    QTest::newRow("start") << "start" << keepAlive;
    QTest::newRow("stop") << "stop" << keepAlive;
}

void TstVornaCommands::commandPacing()
{
    QFETCH(QString, command);
    QFETCH(QString, trace);
    VornaRig rig;
    rig.vorna->setGain(1.25);
    rig.vorna->setPoint(35.5);
    rig.vorna->openLink(true);
    QCOMPARE(rig.takeTrace(), QStringLiteral("open: p100"));
    if (command != QLatin1String("poll")) {
        rig.poll();
        rig.trace.clear();
    }
    if (command == QLatin1String("poll"))
        rig.poll();
    else if (command == QLatin1String("zero"))
        rig.vorna->sendZero();
    else if (command == QLatin1String("close"))
        rig.vorna->closeLink();
    else
        rig.vorna->setAcquiring(command == QLatin1String("start"));
    QCOMPARE(rig.takeTrace(), trace);
}

void TstVornaCommands::portName_data()
{
    QTest::addColumn<QString>("com");
    QTest::addColumn<QString>("name");
#ifdef Q_OS_WIN
    QTest::newRow("number") << "3"
                            << "\\\\.\\COM3";
#else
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
    QCOMPARE(rig.trace.value(0), "open:" + name);
    QCOMPARE(rig.vorna->com(), com);
}

void TstVornaCommands::valuesOnClosedPortWaitForOpen()
{
    VornaRig rig;
    rig.vorna->setPoint(35.5);
    rig.vorna->setGain(1.25);
    rig.poll();
    QCOMPARE(rig.takeTrace(), QString());
    QCOMPARE(rig.vorna->point(), 35.5);
    QCOMPARE(rig.vorna->gain(), 1.25);
    rig.vorna->openLink(true);
    rig.trace.clear();
    rig.poll();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E2 04 0D FD 63 01 0D FF 55 55 0D"));
}

void TstVornaCommands::twoSetPointsSendOnce()
{
    VornaRig rig;
    rig.openAndSettle(1.25, 10.0);
    rig.vorna->setPoint(20.0);
    rig.vorna->setPoint(35.5);
    rig.poll();
    QCOMPARE(rig.takeTrace(), QString());
    rig.poll();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E2 04 0D FD 63 01 0D FF 55 55 0D"));
    rig.poll();
    QCOMPARE(rig.takeTrace(), QString());
}

void TstVornaCommands::commandDroppedWhileCountdownPending()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setPoint(40.0);
    rig.vorna->sendZero();
    rig.vorna->setAcquiring(true);
    QCOMPARE(rig.takeTrace(), QString());
    QVERIFY(rig.vorna->isAcquiring());
}

void TstVornaCommands::closeLinkWhileCountdownPendingSendsNothing()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setGain(2.0);
    rig.vorna->closeLink();
    QCOMPARE(rig.takeTrace(), QStringLiteral("p200 close"));
    QVERIFY(!rig.vorna->isOpen());
}

void TstVornaCommands::openOnOpenPortReopens()
{
    VornaRig rig;
    rig.openAndSettle();
    QVERIFY(rig.vorna->openLink(true));
    QCOMPARE(rig.takeTrace(), QStringLiteral("close p100 open:/dev/fake p100"));
    QVERIFY(rig.vorna->isOpen());
    rig.poll();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FE E8 03 0D FD 5E 01 0D FF 55 55 0D"));
}

void TstVornaCommands::openOnClosedPortIsQuiet()
{
    VornaRig rig;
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
    rig.link->refuseOpen(true);
    rig.vorna->setPoint(20.0);
    QVERIFY(!rig.vorna->openLink(true));
    QCOMPARE(rig.takeTrace(), QStringLiteral("open:"));
    QVERIFY(!rig.vorna->isOpen());
    rig.poll();
    QCOMPARE(rig.takeTrace(), QString());
}

void TstVornaCommands::acquiringOnClosedPort()
{
    VornaRig rig;
    rig.vorna->setPaused(false);
    QVERIFY(rig.vorna->isAcquiring());
    rig.vorna->setAcquiring(true);
    QVERIFY(!rig.vorna->isAcquiring());
    QCOMPARE(rig.clock->restarts(), 0);
    QCOMPARE(rig.takeTrace(), QString());
    rig.vorna->setPaused(false);
    QVERIFY(rig.vorna->isAcquiring());
    rig.vorna->setPaused(true);
    QVERIFY(!rig.vorna->isAcquiring());
}

void TstVornaCommands::stopAcquiringWritesKeepAliveFirst()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    QCOMPARE(rig.clock->restarts(), 1);
    QVERIFY(rig.vorna->isAcquiring());
    rig.trace.clear();
    QList<bool> acquiringDuringPauses;
    rig.pacer->setOnPause([&](int) { acquiringDuringPauses << rig.vorna->isAcquiring(); });
    rig.vorna->setAcquiring(false);
    QCOMPARE(rig.takeTrace(), keepAlive);
    QCOMPARE(acquiringDuringPauses, (QList<bool>{true, true, true, true, true}));
    QVERIFY(!rig.vorna->isAcquiring());
}

void TstVornaCommands::commandRequestedInsidePausesGoesAfter()
{
    VornaRig rig;
    rig.openAndSettle();
    bool asked = false;
    rig.pacer->setOnPause([&](int) {
        if (asked)
            return;
        asked = true;
        rig.vorna->setAcquiring(true);
    });
    rig.vorna->sendZero();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FC 00 00 0D FF 55 55 0D FF 55 55 0D"));
}

void TstVornaCommands::closeRequestedInsidePausesClosesAfterStop()
{
    VornaRig rig;
    rig.openAndSettle();
    bool asked = false;
    rig.pacer->setOnPause([&](int ms) {
        if (asked || ms != 100)
            return;
        asked = true;
        rig.vorna->closeLink();
        QVERIFY(rig.vorna->isOpen());
    });
    rig.vorna->sendZero();
    QCOMPARE(rig.takeBytes(), QStringLiteral("FC 00 00 0D FB 00 00 0D"));
    QVERIFY(!rig.vorna->isOpen());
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
    QCOMPARE(rig.takeTrace(), QString());
    rig.poll();
    QCOMPARE(rig.takeBytes(), bytes);
    for (int i = 0; i < 1999; ++i)
        rig.pollWith(i % 100 == 0 ? VornaRig::frame(3, 0) : QByteArray());
    QCOMPARE(rig.takeTrace(), QString());
}

QTEST_GUILESS_MAIN(TstVornaCommands)
#include "tst_vorna_commands.moc"
