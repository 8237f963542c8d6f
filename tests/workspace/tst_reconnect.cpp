// Reconnecting to a meter that was lost: the meter simulator, on a fixed link
// path, is killed and started again on the same path; the window warns once,
// then gets the meter back by itself and sends it the set point and gain
// again. A deliberate disconnect is never undone by itself.
#include "device/reconnector.h"
#include "graph/graph.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const char *const MeterMissing = "Dispositivo Vorna non rilevato";
} // namespace

class TstReconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reconnectsWhenTheMeterIsBack();
    void deliberateDisconnectStaysDisconnected();

private:
    bool startMeter();
    bool openWindow();
    QAction *action(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }

    PrivateSettings settings;
    QTemporaryDir linkDir;
    MeterSimulator meter;
    std::unique_ptr<MainWindow> w;
};

void TstReconnect::initTestCase()
{
#ifndef VORNA_METER_SIM
    QSKIP("the meter simulator is not built");
#endif
    QVERIFY(linkDir.isValid());
}

void TstReconnect::cleanup()
{
    w.reset();
    meter.stop();
}

bool TstReconnect::startMeter()
{
    return meter.start({"--link", linkDir.filePath(QStringLiteral("meter")), "--scenario",
                        "insertion", "--trigger", "now", "--ramp", "30", "--peak", "40"});
}

bool TstReconnect::openWindow()
{
    if (!startMeter())
        return false;
    settings.reset();
    QSettings().setValue(QStringLiteral("qx/com"), linkDir.filePath(QStringLiteral("meter")));
    w = std::make_unique<MainWindow>();
    w->show();
    return QTest::qWaitFor([this] { return meter.log().contains(QLatin1String("setpoint")); },
                           5000);
}

void TstReconnect::reconnectsWhenTheMeterIsBack()
{
    QVERIFY(openWindow());
    ModalScript warning;
    warning.answerTitled(QLatin1String(MeterMissing), QMessageBox::Ok).repeat();
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    action("actionStartStop")->trigger();
    QVERIFY(w->device().isAcquiring());
    QTRY_VERIFY_WITH_TIMEOUT(w->graphs().first()->times.size() >= 10, 8000);

    QVERIFY(meter.kill());
    QTRY_VERIFY_WITH_TIMEOUT(warning.answered(), 10000);
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    QVERIFY(!action("actionStartStop")->isChecked());
    QVERIFY(w->meterReconnector()->isRetrying());
    QTRY_COMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("Dispositivo Vorna non rilevato: nuovo tentativo ogni 2 secondi"));

    // The meter is back on the same path.
    QVERIFY(startMeter());
    QTRY_VERIFY_WITH_TIMEOUT(action("actionConnect_Disconnect")->isChecked(), 5000);
    QVERIFY(w->device().isOpen());
    QVERIFY(action("actionStartStop")->isEnabled());
    QVERIFY(action("actionZero")->isEnabled());
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Riconnesso"));
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("setpoint 50.0")), 5000);
    QVERIFY(meter.log().contains(QLatin1String("gain")));
    // Told once; the stopped acquisition stays stopped.
    QCOMPARE(warning.answeredCount(), 1);
    QVERIFY(!action("actionStartStop")->isChecked());
    QVERIFY(!w->device().isAcquiring());
    QVERIFY(!w->meterReconnector()->isRetrying());
}

void TstReconnect::deliberateDisconnectStaysDisconnected()
{
    QVERIFY(openWindow());
    ModalScript warning;
    warning.answerTitled(QLatin1String(MeterMissing), QMessageBox::Ok).repeat();
    action("actionConnect_Disconnect")->trigger();
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    QVERIFY(!w->device().isOpen());

    // The meter goes and comes back: the window stays as the user left it.
    QVERIFY(meter.kill());
    QVERIFY(startMeter());
    QTest::qWait(3 * Reconnector::defaultRetryMs);
    QVERIFY(!w->device().isOpen());
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    QCOMPARE(w->meterReconnector()->attempts(), 0);
    QCOMPARE(warning.answeredCount(), 0);
    QVERIFY(!meter.log().contains(QLatin1String("setpoint")));
}

QTEST_MAIN(TstReconnect)
#include "tst_reconnect.moc"
