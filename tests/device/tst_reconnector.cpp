// The reconnection of a lost meter on a fake line: quiet retries while the
// port cannot be opened, the link reported back only once the meter answers,
// and nothing at all once the user disconnected on purpose.
#include "device/reconnector.h"
#include "vornarig.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
constexpr int retryMs = 10;
}

class TstReconnector : public QObject
{
    Q_OBJECT

private slots:
    void retriesUntilTheMeterAnswers();
    void aLostProbeKeepsRetrying();
    void deliberateDisconnectNeverRetries();
};

void TstReconnector::retriesUntilTheMeterAnswers()
{
    VornaRig rig;
    rig.link->refuseOpen(true);
    Reconnector reconnector(*rig.vorna, nullptr, retryMs);
    QSignalSpy back(&reconnector, &Reconnector::reconnected);
    reconnector.setWanted(true);
    reconnector.linkLost();
    QVERIFY(reconnector.isRetrying());
    QTRY_VERIFY(reconnector.attempts() >= 3);
    QVERIFY(!rig.vorna->isOpen());

    rig.link->refuseOpen(false);
    QTRY_VERIFY(rig.vorna->isOpen());
    // Open is not enough: the meter must answer.
    QCOMPARE(back.count(), 0);
    QVERIFY(reconnector.isRetrying());
    // (The set point and gain going out again is checked on the wire, against
    // the simulator, in tst_reconnect.)
    rig.poll();
    rig.pollWith(VornaRig::frame(1, 12345));
    QCOMPARE(back.count(), 1);
    QVERIFY(!reconnector.isRetrying());
    const int attempts = reconnector.attempts();
    QTest::qWait(5 * retryMs);
    QCOMPARE(reconnector.attempts(), attempts);
}

void TstReconnector::aLostProbeKeepsRetrying()
{
    VornaRig rig;
    Reconnector reconnector(*rig.vorna, nullptr, retryMs);
    QSignalSpy back(&reconnector, &Reconnector::reconnected);
    reconnector.setWanted(true);
    reconnector.linkLost();
    QTRY_VERIFY(rig.vorna->isOpen());
    // The port opened but the meter stayed silent: the window closes the
    // link again and reports the loss, quietly.
    const int attempts = reconnector.attempts();
    rig.vorna->openLink(false);
    reconnector.linkLost();
    QVERIFY(reconnector.isRetrying());
    QTRY_VERIFY(reconnector.attempts() > attempts);
    QCOMPARE(back.count(), 0);
}

void TstReconnector::deliberateDisconnectNeverRetries()
{
    VornaRig rig;
    Reconnector reconnector(*rig.vorna, nullptr, retryMs);
    reconnector.setWanted(true);
    reconnector.linkLost();
    reconnector.setWanted(false);
    QVERIFY(!reconnector.isRetrying());
    reconnector.linkLost(); // a loss reported after the disconnect changes nothing
    QVERIFY(!reconnector.isRetrying());
    QTest::qWait(10 * retryMs);
    QCOMPARE(reconnector.attempts(), 0);
    QVERIFY(!rig.vorna->isOpen());
}

QTEST_MAIN(TstReconnector)
#include "tst_reconnector.moc"
