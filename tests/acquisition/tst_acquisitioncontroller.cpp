// AcquisitionController on its own, without the main window: its actions,
// the implant panel, the implant tabs and the session are built here, and
// the meter is the simulator on a real pseudo-terminal.
#include "acquisition/acquisitioncontroller.h"
#include "acquisition/acquisitioncontrols.h"
#include "acquisition/acquisitionsession.h"
#include "device/reconnector.h"
#include "device/vorna.h"
#include "graph/graph.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/stopcases.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/implantpanel.h"
#include "workspace/implanttabs.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

using StopCases::addAcquiringAndPausedRows;
using StopCases::StopQuestion;
using State = AcquisitionController::State;

// Counts the message boxes shown while it exists, also those shown and closed
// again before the event loop runs (the progress message).
class BoxWatch : public QObject
{
public:
    // Installed on the application, the filter sees the events of every object, so a box shown and
    // closed within one call is still counted by its Show event.
    BoxWatch() { qApp->installEventFilter(this); }
    ~BoxWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(object))
            ++shown;
        // False lets every event go on to its object: the watch only counts.
        return false;
    }
};

// The controller with everything it drives: a window with the implant panel,
// the four actions, one implant tab, the meter link on the simulator's port
// joined to the bound implant by the session, its reconnection and notice.
struct Bench
{
    Bench()
    {
        // The layout reparents the panel, the tab widget and the notice to the window, which then
        // deletes them.
        auto *layout = new QVBoxLayout(&window);
        for (QAction *action : {&connect, &startStop, &pause, &zero}) {
            // Zero is a plain action; the other three toggle, and mismatch() checks their checked
            // state.
            action->setCheckable(action != &zero);
            window.addAction(action);
        }
        for (QWidget *widget : std::initializer_list<QWidget *>{panel, tabWidget, notice})
            layout->addWidget(widget);

        tabs = std::make_unique<ImplantTabs>(acquisition);
        tabs->setTabWidget(tabWidget);
        // Two tabs with the first bound; the panel and the session then work on the bound tab's
        // implant.
        tabs->add();
        tabs->add();
        tabs->bind(tabs->graphs().first());
        panel->bind(implant());
        session.bind(implant());
        // Starting a curve shows its date and time in the panel, which startPauseResumeStop
        // compares with the implant's.
        QObject::connect(&session, &AcquisitionSession::curveStarted, panel,
                         &ImplantPanel::showDateTime);

        // The lock callback disables the tab bar while locked, as mismatch() expects "tabs
        // enabled" to equal not running.
        controls = std::make_unique<AcquisitionControls>(
            AcquisitionControls::Actions{&connect, &startStop, &pause, &zero},
            QList<QObject *>{&connect, code, lot, sector, &zero}, QList<QObject *>{code, lot},
            [this](bool locked) { tabWidget->tabBar()->setEnabled(!locked); });
        // Built last, as it takes references to the session, the controls, the reconnector and the
        // notice.
        controller = std::make_unique<AcquisitionController>(&window, session, *controls,
                                                             reconnector, *notice);
        // Only Start and Pause are wired to the controller; the tests connect and disconnect
        // through connectMeter() and connectWithoutProgress() directly.
        QObject::connect(&startStop, &QAction::triggered, controller.get(),
                         &AcquisitionController::startStop);
        QObject::connect(&pause, &QAction::triggered, controller.get(),
                         &AcquisitionController::pause);
    }

    ~Bench()
    {
        // The controller goes first and the session and panel are unbound before the tabs and the
        // acquisition are cleared, so nothing still driven holds the implant being cleared.
        controller.reset();
        session.unbind();
        panel->unbind();
        tabs->clear();
        acquisition.clear();
    }

    void fillParameters()
    {
        code->setEditText(QStringLiteral("C-1"));
        lot->setEditText(QStringLiteral("L-1"));
        sector->setCurrentIndex(0);
    }

    Implant *implant() const { return tabs->bound()->implant(); }
    // One sample per recorded time.
    int samples() const { return implant()->times.size(); }

    // Empty when the controller's state and the controls agree with state.
    QString mismatch(State state) const
    {
        // The port is open in every state but Disconnected and Lost; Lost counts as paused, and
        // Zero is enabled only when Connected and idle.
        const bool open = state != State::Disconnected && state != State::Lost;
        const bool running = AcquisitionControls::isRunning(state);
        const bool paused = state == State::Paused || state == State::Lost;
        QStringList wrong;
        auto expect = [&wrong](const char *what, bool actual, bool expected) {
            if (actual != expected)
                wrong << QStringLiteral("%1 is %2").arg(QLatin1String(what)).arg(actual);
        };
        // Each check adds "name is value" to the list when it fails, so one failure reports every
        // mismatch at once.
        expect("state", controller->state() == state, true);
        expect("running", controller->isRunning(), running);
        expect("paused", controller->isPaused(), paused);
        expect("port open", vorna.isOpen(), open);
        expect("device acquiring", vorna.isAcquiring(), state == State::Acquiring);
        expect("Connect checked", connect.isChecked(), open);
        expect("Connect enabled", connect.isEnabled(), !running);
        expect("Start enabled", startStop.isEnabled(), open || running);
        expect("Start checked", startStop.isChecked(), running);
        expect("Pause enabled", pause.isEnabled(), running && open);
        expect("Pause checked", pause.isChecked(), paused);
        expect("Zero enabled", zero.isEnabled(), state == State::Connected);
        expect("code enabled", code->isEnabled(), !running);
        expect("tabs enabled", tabWidget->tabBar()->isEnabled(), !running);
        return wrong.join(QStringLiteral(", "));
    }

    QWidget window;
    QAction connect{QStringLiteral("Connect")};
    QAction startStop{QStringLiteral("Start")};
    QAction pause{QStringLiteral("Pause")};
    QAction zero{QStringLiteral("Zero")};
    ImplantPanel *panel = new ImplantPanel;
    QComboBox *code = panel->fields().code;
    QComboBox *lot = panel->fields().lot;
    QComboBox *sector = panel->fields().sector;
    QDateTimeEdit *dateTime = panel->fields().dateTime;
    QTabWidget *tabWidget = new QTabWidget;
    LinkNotice *notice = new LinkNotice;

    Vorna vorna;
    Acquisition acquisition;
    Reconnector reconnector{vorna, nullptr, 300};
    AcquisitionSession session{vorna, reconnector};
    std::unique_ptr<ImplantTabs> tabs;
    std::unique_ptr<AcquisitionControls> controls;
    std::unique_ptr<AcquisitionController> controller;
};

#define VERIFY_STATE(bench, state)                                                                 \
    QVERIFY2((bench).mismatch(state).isEmpty(), qPrintable((bench).mismatch(state)))

} // namespace

class TestAcquisitionController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startPauseResumeStop();
    void stopAnsweredNoKeepsTheAcquisition_data();
    void stopAnsweredNoKeepsTheAcquisition();
    void quietStop_data();
    void quietStop();
    void connectAtStartUpShowsNoProgress();
    void connectAndDisconnectShowProgress();
    void meterLostWhileAcquiringAndBack();
    void resumeNeedsTheMeter();
    void torqueWhilePausedIsTold_data();
    void torqueWhilePausedIsTold();
    void startNeedsTheParameters();

private:
    // Starts the simulator holding 20 Ncm from Start on, and a bench on its port.
    void openSteadyMeter();
    void connectBench();
    void startAndTakeSamples(int count);
    // Acquiring a few samples on a steady meter, then paused if asked.
    void acquireThenPauseIf(bool paused);

    MeterSimulator meter;
    std::unique_ptr<Bench> bench;
};

void TestAcquisitionController::initTestCase()
{
    // Skipping in initTestCase skips every test of the class.
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
}

void TestAcquisitionController::cleanup()
{
    // The simulator's log is printed only for a failed test, then the bench goes before the
    // simulator stops.
    if (QTest::currentTestFailed())
        qDebug().noquote() << "meter log:\n" << meter.log();
    bench.reset();
    meter.stop();
}

void TestAcquisitionController::openSteadyMeter()
{
    QVERIFY(meter.start(meter.steadyTorqueArguments()));
    bench = std::make_unique<Bench>();
    // The link uses the simulator's pseudo-terminal.
    bench->vorna.setCom(meter.privatePort());
    bench->window.show();
}

// Connected, with the set point and gain behind, as the window is after its start-up.
void TestAcquisitionController::connectBench()
{
    bench->controller->connectWithoutProgress();
    VERIFY_STATE(*bench, State::Connected);
    // Waits until the simulator has logged a keepalive, up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("keepalive")), 5000);
}

void TestAcquisitionController::startAndTakeSamples(int count)
{
    bench->fillParameters();
    bench->startStop.trigger();
    VERIFY_STATE(*bench, State::Acquiring);
    // Polls with the event loop running, up to 8 s, until enough samples have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(bench->samples() >= count, 8000);
}

void TestAcquisitionController::acquireThenPauseIf(bool paused)
{
    openSteadyMeter();
    connectBench();
    startAndTakeSamples(3);
    if (paused)
        bench->pause.trigger();
}

void TestAcquisitionController::startPauseResumeStop()
{
    openSteadyMeter();
    connectBench();
    // The implant's date must be set at Start: no earlier than a minute before it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    startAndTakeSamples(5);
    QVERIFY(bench->implant()->dateTime >= before);
    QCOMPARE(bench->dateTime->dateTime(), bench->implant()->dateTime);

    bench->pause.trigger();
    VERIFY_STATE(*bench, State::Paused);
    const int taken = bench->samples();
    // Half a second paused must add no sample although the meter keeps reading.
    QTest::qWait(500);
    QCOMPARE(bench->samples(), taken);

    bench->pause.trigger();
    VERIFY_STATE(*bench, State::Acquiring);
    QTRY_VERIFY_WITH_TIMEOUT(bench->samples() > taken, 5000);

    // Answers the stop question Yes; after it the state is Connected, no more samples come and the
    // implant is marked unsaved.
    ModalScript yes;
    yes.answerTitled(StopQuestion, QMessageBox::Yes);
    bench->startStop.trigger();
    QVERIFY(yes.answered());
    VERIFY_STATE(*bench, State::Connected);
    const int kept = bench->samples();
    QTest::qWait(300);
    QCOMPARE(bench->samples(), kept);
    QVERIFY(bench->implant()->unsaved);
}

void TestAcquisitionController::stopAnsweredNoKeepsTheAcquisition_data()
{
    addAcquiringAndPausedRows();
}

void TestAcquisitionController::stopAnsweredNoKeepsTheAcquisition()
{
    QFETCH(bool, paused);
    acquireThenPauseIf(paused);
    // A failed QVERIFY inside the helper returns only from the helper, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;

    ModalScript no;
    no.answerTitled(StopQuestion, QMessageBox::No);
    bench->startStop.trigger();
    QVERIFY(no.answered());
    VERIFY_STATE(*bench, paused ? State::Paused : State::Acquiring);
}

// The stop that a lost meter makes: no question, whether acquiring or paused.
void TestAcquisitionController::quietStop_data()
{
    addAcquiringAndPausedRows();
}

void TestAcquisitionController::quietStop()
{
    QFETCH(bool, paused);
    acquireThenPauseIf(paused);
    if (QTest::currentTestFailed())
        return;

    ModalScript nothing;
    BoxWatch boxes;
    // A stop with no question: no message box is counted and the modal script sees no dialog.
    bench->controller->stopWithoutAsking();
    QCOMPARE(boxes.shown, 0);
    VERIFY_STATE(*bench, State::Connected);
    const int kept = bench->samples();
    QTest::qWait(300);
    QCOMPARE(bench->samples(), kept);
    QVERIFY(nothing.seen().isEmpty());
}

void TestAcquisitionController::connectAtStartUpShowsNoProgress()
{
    openSteadyMeter();
    BoxWatch boxes;
    // The start-up connection shows no box and leaves the window enabled.
    bench->controller->connectWithoutProgress();
    QCOMPARE(boxes.shown, 0);
    VERIFY_STATE(*bench, State::Connected);
    QVERIFY(bench->window.isEnabled());
}

void TestAcquisitionController::connectAndDisconnectShowProgress()
{
    openSteadyMeter();
    connectBench();
    QSignalSpy noReading(bench->controller.get(), &AcquisitionController::noReading);
    // Disconnect, then connect again: each shows exactly one box (the progress message) and leaves
    // the window enabled and the notice hidden.
    for (const bool on : {false, true}) {
        BoxWatch boxes;
        bench->controller->connectMeter(on);
        QCOMPARE(boxes.shown, 1);
        VERIFY_STATE(*bench, on ? State::Connected : State::Disconnected);
        QVERIFY(bench->window.isEnabled());
        QCOMPARE(bench->notice->state(), LinkNotice::State::Hidden);
    }
    // Disconnecting leaves no torque to show; connecting shows the next one.
    QCOMPARE(noReading.count(), 1);
}

// The meter falls silent while acquiring: the acquisition pauses without a
// question, keeping its samples, and once the meter answers again the window
// invites Resume, which continues the same curve; nothing is erased.
void TestAcquisitionController::meterLostWhileAcquiringAndBack()
{
    openSteadyMeter();
    connectBench();
    startAndTakeSamples(5);
    QSignalSpy paused(bench->controller.get(), &AcquisitionController::pausedChanged);

    ModalScript nothing;
    // The frozen simulator stops answering; the notice must turn to Lost within 8 s, with one
    // pausedChanged(true) and the samples kept.
    QVERIFY(meter.freeze());
    QTRY_COMPARE_WITH_TIMEOUT(bench->notice->state(), LinkNotice::State::Lost, 8000);
    VERIFY_STATE(*bench, State::Lost);
    QCOMPARE(paused.count(), 1);
    QCOMPARE(paused.last().at(0).toBool(), true);
    const QVector<double> times = bench->implant()->times;
    QVERIFY(times.size() >= 5);
    QVERIFY(bench->implant()->unsaved);
    QVERIFY(nothing.seen().isEmpty());

    QVERIFY(meter.thaw());
    // After the thaw the link comes back on its own within 10 s, paused, with the samples
    // untouched.
    QTRY_COMPARE_WITH_TIMEOUT(bench->notice->state(), LinkNotice::State::Reconnected, 10000);
    VERIFY_STATE(*bench, State::Paused);
    QCOMPARE(bench->implant()->times, times);

    bench->pause.trigger();
    VERIFY_STATE(*bench, State::Acquiring);
    QCOMPARE(paused.last().at(0).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(bench->samples() >= times.size() + 3, 8000);
    QCOMPARE(bench->implant()->times.mid(0, times.size()), times);
    // The first time after resuming follows the last one before the loss by under half a second,
    // though the meter was silent for seconds: the curve goes on where it stopped.
    const double step = bench->implant()->times.at(times.size()) - times.last();
    QVERIFY2(step >= 0 && step < 0.5, qPrintable(QString::number(step)));
    QVERIFY(nothing.seen().isEmpty());
}

// Without the meter there is nothing to resume: Pause stays pressed, and
// an attempt (the action triggered all the same) changes nothing.
void TestAcquisitionController::resumeNeedsTheMeter()
{
    openSteadyMeter();
    connectBench();
    startAndTakeSamples(3);
    QVERIFY(meter.freeze());
    QTRY_COMPARE_WITH_TIMEOUT(bench->controller->state(), State::Lost, 8000);
    // A resume asked for directly, as the action would, must leave the state Lost and the device
    // not acquiring.
    bench->controller->pause(false);
    VERIFY_STATE(*bench, State::Lost);
    QVERIFY(!bench->vorna.isAcquiring());
}

void TestAcquisitionController::torqueWhilePausedIsTold_data()
{
    QTest::addColumn<bool>("byQuestion");
    QTest::newRow("paused") << false;
    QTest::newRow("stop question open") << true;
}

// The meter keeps reading 20 Ncm: while paused that torque is not recorded,
// and it is told once, until the pause ends.
void TestAcquisitionController::torqueWhilePausedIsTold()
{
    QFETCH(bool, byQuestion);
    openSteadyMeter();
    connectBench();
    startAndTakeSamples(3);
    QSignalSpy told(bench->controller.get(), &AcquisitionController::torqueNotRecorded);
    QCOMPARE(bench->notice->state(), LinkNotice::State::Hidden);

    // With the stop question, holdUntil keeps the question open until the first torqueNotRecorded
    // arrives; answering No then resumes the acquisition.
    int taken = 0;
    if (byQuestion) {
        ModalScript no;
        no.answerTitled(StopQuestion, QMessageBox::No);
        // Told to the listeners; the question itself says the acquisition is suspended.
        no.holdUntil([&told] { return told.count() == 1; });
        taken = bench->samples();
        bench->startStop.trigger();
        QVERIFY(no.answered());
        QCOMPARE(bench->samples(), taken);
    } else {
        bench->pause.trigger();
        taken = bench->samples();
        QTRY_COMPARE_WITH_TIMEOUT(bench->notice->state(), LinkNotice::State::TorqueNotRecorded,
                                  5000);
        QTest::qWait(300);
        QCOMPARE(bench->samples(), taken);
        bench->pause.trigger();
    }
    // Told exactly twice: true when the pause starts, false when it ends.
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.at(0).at(0).toBool(), true);
    QCOMPARE(told.at(1).at(0).toBool(), false);
    VERIFY_STATE(*bench, State::Acquiring);
    QCOMPARE(bench->notice->state(), LinkNotice::State::Hidden);
    QTRY_VERIFY_WITH_TIMEOUT(bench->samples() > taken, 5000);
}

void TestAcquisitionController::startNeedsTheParameters()
{
    openSteadyMeter();
    connectBench();
    // The sector is left unset, so Start shows the missing-data box and the state stays Connected.
    bench->code->setEditText(QStringLiteral("C-1"));
    bench->lot->setEditText(QStringLiteral("L-1"));

    ModalScript missing;
    missing.answerTitled(QStringLiteral("Dati mancanti"), QMessageBox::Ok);
    bench->startStop.trigger();
    QVERIFY(missing.answered());
    VERIFY_STATE(*bench, State::Connected);
}

QTEST_MAIN(TestAcquisitionController)
#include "tst_acquisitioncontroller.moc"
