// The main window against a meter that fails in the middle of an acquisition,
// through the meter simulator on a real pseudo-terminal. Whatever the fault:
// no crash, no hang, every sample taken before it stays in the implant
// (unsaved), the window tells the loss without asking anything and is usable
// again.
#include <QAction>
#include <QComboBox>
#include <QtTest>

#include <memory>

#include "graph/graph.h"
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

namespace {

enum class Fault { Silent, Killed, Noise };
} // namespace

Q_DECLARE_METATYPE(Fault)

class TstMeterFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lostMeterKeepsSamples_data();
    void lostMeterKeepsSamples();
    void badValuesNeverReachTheCurve_data();
    void badValuesNeverReachTheCurve();

private:
    void start();
    QAction *action(const char *name) { return rig.action(name); }
    Implant *bound() { return rig.boundImplant(); }
    int samples() { return bound()->times.size(); }
    LinkNotice *notice() { return w->meterNotice(); }

    MeterWindow rig;
    MeterSimulator &meter = rig.meter;
    std::unique_ptr<MainWindow> &w = rig.window;
};

void TstMeterFaults::initTestCase()
{
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
}

void TstMeterFaults::cleanup()
{
    rig.close();
}

void TstMeterFaults::start()
{
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    action("actionStartStop")->trigger();
}

void TstMeterFaults::lostMeterKeepsSamples_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("meter falls silent") << Fault::Silent;
    QTest::newRow("simulator killed, pty closed") << Fault::Killed;
    QTest::newRow("noise at the full line rate") << Fault::Noise;
}

void TstMeterFaults::lostMeterKeepsSamples()
{
    QFETCH(Fault, fault);
    QStringList scenario{"--scenario", "insertion", "--trigger", "now",    "--start-delay",
                         "0",          "--ramp",    "30",        "--peak", "40"};
    // Noise from 4 s after the simulator's start: well into the acquisition.
    if (fault == Fault::Noise)
        scenario << "--fault"
                 << "noise-after:4";
    QVERIFY(rig.open(scenario));
    // Nothing may wait for a click: any window that opens is a failure.
    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
    start();
    QVERIFY(w->device().isAcquiring());
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 20, 8000);

    const QVector<double> before = bound()->times;
    if (fault == Fault::Silent)
        QVERIFY(meter.freeze());
    else if (fault == Fault::Killed)
        QVERIFY(meter.kill());
    QTRY_VERIFY_WITH_TIMEOUT(notice()->state() == LinkNotice::State::Lost, 10000);

    // Longer than the silence watch and than one quiet reconnection attempt
    // (which may reopen the port to probe the meter): still told, never asked.
    QTest::qWait(5000);
    QCOMPARE(notice()->state(), LinkNotice::State::Lost);
    QVERIFY(noClick.seen().isEmpty());
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    QVERIFY(!w->device().isAcquiring());
    // Paused, waiting for the meter; Stop ends it.
    QVERIFY(action("actionStartStop")->isChecked());
    QVERIFY(action("actionStartStop")->isEnabled());
    QVERIFY(action("actionPause")->isChecked());
    QVERIFY(!action("actionPause")->isEnabled());
    QVERIFY(!action("actionNew")->isEnabled());
    QVERIFY(bound()->unsaved);
    QVERIFY(samples() >= before.size());
    QCOMPARE(bound()->times.mid(0, before.size()), before);
    for (double ncm : qAsConst(bound()->torques))
        QVERIFY(ncm >= 0.0 && ncm <= 40.0);
}

void TstMeterFaults::badValuesNeverReachTheCurve_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("values out of range") << QStringList{"--fault", "out-of-range"};
    QTest::newRow("400 frames a second") << QStringList{"--rate", "400"};
    QTest::newRow("garbage, split, unknown type")
        << QStringList{"--fault", "garbage", "--fault", "split", "--fault", "unknown-type"};
}

// The meter sends nonsense between sound frames, or more frames than the
// poll takes: the curve gets only sound samples, in time order, and the
// acquisition goes on without a warning.
void TstMeterFaults::badValuesNeverReachTheCurve()
{
    QFETCH(QStringList, faults);
    QVERIFY(rig.open(QStringList{"--scenario", "insertion", "--start-delay", "0.2", "--ramp", "1.5",
                                 "--hold", "1", "--peak", "30"} +
                     faults));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(bound()->peak == 30.0, 8000);
    QTest::qWait(300);
    QCOMPARE(notice()->state(), LinkNotice::State::Hidden);
    QVERIFY(w->device().isAcquiring());
    for (double ncm : qAsConst(bound()->torques))
        QVERIFY(ncm >= 0.0 && ncm <= 30.0);
    QVERIFY(std::is_sorted(bound()->times.cbegin(), bound()->times.cend()));
}

QTEST_MAIN(TstMeterFaults)
#include "tst_meter_faults.moc"
