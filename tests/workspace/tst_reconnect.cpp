// Reconnecting to a meter that was lost: the meter simulator, on a fixed link
// path, is killed and started again on the same path 4 s later. With nobody
// touching anything the window tells the loss in a notice, shows no reading,
// gets the meter back by itself and sends it the set point and gain again.
// A deliberate disconnect is never undone by itself.
#include "device/reconnector.h"
#include "graph/graph.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "readouts/surgeryreadout.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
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
    QDoubleSpinBox *liveTorque()
    {
        return w->findChild<QDoubleSpinBox *>(QStringLiteral("ncmSpinbox"));
    }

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
    // Nobody touches anything: any window that opens is a failure.
    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    action("actionStartStop")->trigger();
    QVERIFY(w->device().isAcquiring());
    QTRY_VERIFY_WITH_TIMEOUT(w->graphs().first()->implant()->times.size() >= 10, 8000);
    QTRY_VERIFY(liveTorque()->text() != SurgeryReadout::noReadingText());
    const int samplesBeforeLoss = w->graphs().first()->implant()->times.size();

    QVERIFY(meter.kill());
    QElapsedTimer sinceKill;
    sinceKill.start();
    LinkNotice *notice = w->meterNotice();
    QTRY_VERIFY_WITH_TIMEOUT(notice->state() == LinkNotice::State::Lost, 5000);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QLatin1String(MeterMissing)));
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("Dispositivo Vorna non rilevato: nuovo tentativo ogni 2 secondi"));
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    // The acquisition waits, paused, for the meter.
    QVERIFY(action("actionStartStop")->isChecked());
    QVERIFY(action("actionPause")->isChecked());
    QVERIFY(w->meterReconnector()->isRetrying());
    QVERIFY(w->graphs().first()->implant()->times.size() >= samplesBeforeLoss);

    // Until the meter's first frame, both live readouts show that there is no reading.
    QStringList shown;
    auto *readout = w->findChild<SurgeryReadout *>(QStringLiteral("surgeryReadout"));
    auto look = [&] { shown << liveTorque()->text() << readout->torqueText(); };
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, look);
    connect(&w->device(), &Vorna::loadChanged, &watch, &QTimer::stop);
    watch.start(50);
    QTest::qWait(int(qMax<qint64>(0, 4000 - sinceKill.elapsed())));

    // The meter is back on the same path, 4 s after it went.
    QVERIFY(startMeter());
    QElapsedTimer sinceBack;
    sinceBack.start();
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("setpoint 50.0")), 5000);
    QVERIFY2(sinceBack.elapsed() <= 5000, qPrintable(QString::number(sinceBack.elapsed())));
    QVERIFY(meter.log().contains(QLatin1String("gain")));
    QTRY_VERIFY_WITH_TIMEOUT(action("actionConnect_Disconnect")->isChecked(), 5000);
    QVERIFY(!watch.isActive());
    QVERIFY(shown.size() >= 20); // watched while the meter was away
    QVERIFY(!shown.isEmpty());
    shown.removeDuplicates();
    QCOMPARE(shown, QStringList{SurgeryReadout::noReadingText()});

    QVERIFY(w->device().isOpen());
    QVERIFY(action("actionStartStop")->isEnabled());
    // Zeroing waits for the end of the acquisition, paused as it is.
    QVERIFY(!action("actionZero")->isEnabled());
    QCOMPARE(notice->state(), LinkNotice::State::Reconnected);
    // Back, the strip invites Resume.
    QVERIFY2(notice->text().startsWith(QLatin1String("Riconnesso. Premere Pausa")),
             qPrintable(notice->text()));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Riconnesso"));
    // The readouts come back with the meter; "Riconnesso" goes by itself,
    // the pause stays told.
    QTRY_VERIFY(liveTorque()->text() != SurgeryReadout::noReadingText());
    QTRY_VERIFY(readout->torqueText() != SurgeryReadout::noReadingText());
    QTRY_VERIFY_WITH_TIMEOUT(notice->state() != LinkNotice::State::Reconnected,
                             LinkNotice::defaultReconnectedShownMs + 2000);
    QVERIFY(notice->state() == LinkNotice::State::Paused ||
            notice->state() == LinkNotice::State::TorqueNotRecorded);
    QVERIFY(notice->isVisible());
    QVERIFY(w->statusBar()->currentMessage().startsWith(QLatin1String("In pausa")));

    // No window was opened; the acquisition stays paused until the user resumes it.
    QVERIFY2(noClick.seen().isEmpty(), qPrintable(noClick.seen().value(0).title));
    QVERIFY(action("actionStartStop")->isChecked());
    QVERIFY(action("actionPause")->isChecked());
    QVERIFY(action("actionPause")->isEnabled());
    QVERIFY(!w->device().isAcquiring());
    QVERIFY(!w->meterReconnector()->isRetrying());
}

void TstReconnect::deliberateDisconnectStaysDisconnected()
{
    QVERIFY(openWindow());
    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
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
    QVERIFY(noClick.seen().isEmpty());
    QCOMPARE(w->meterNotice()->state(), LinkNotice::State::Hidden);
    QCOMPARE(liveTorque()->text(), SurgeryReadout::noReadingText());
    QVERIFY(!meter.log().contains(QLatin1String("setpoint")));
}

QTEST_MAIN(TstReconnect)
#include "tst_reconnect.moc"
