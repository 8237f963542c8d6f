// Acquisition control against the meter simulator on a real pseudo-terminal:
// the four states (Disconnected, Connected, Acquiring, Paused) and the
// transitions between them.
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "device/reconnector.h"
#include "graph/graph.h"
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"
#include "helpers/stopcases.h"
#include "linkstatus/batteryreadout.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

namespace {

using StopCases::addAcquiringAndPausedRows;
using StopCases::StopQuestion;

// The texts are Italian because no translator is installed here; MeterMissing is matched at the
// start of the notice text, the other two as message box titles.
const char *const MeterMissing = "Dispositivo Vorna non rilevato";
const char *const OverwriteQuestion = "Attenzione!";
const char *const MissingData = "Dati mancanti";

// Lost: an acquisition runs, paused, and the meter is gone.
enum class State { Disconnected, Connected, Acquiring, Paused, Lost };

// The objects that enableControls() switches, in its order. Of the implant
// tabs only the tab bar is switched: the live curve must not be greyed.
const char *const Controls[] = {
    "actionConnect_Disconnect",
    "qt_tabwidget_tabbar",
    "codeComboBox",
    "lotComboBox",
    "limitSpinbox",
    "toleranceSpinbox",
    "sectorComboBox",
    "actionNew",
    "actionOpen",
    "actionSave",
    "actionPrint",
    "actionPrint_as_pdf",
    "actionPrint_preview",
    "actionClear",
    "actionAbout_Vorna",
    "actionIndex",
    "actionSettings",
    "actionZero",
    "averageButton",
    "actionExit",
};

} // namespace

// Each slot opens a main window against the simulator through rig, drives its actions as a user
// would and answers message boxes with ModalScript; stateMismatch compares the window with one of
// the five states.
class TestAcqStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startUpConnects();
    void portThatCannotBeOpened();
    void startNeedsCodeLotAndSector();
    void acquiresIntoTheBoundImplantOnly();
    void pausedTimeIsNotOnTheTimeAxis();
    void stopAnsweredNo_data();
    void stopAnsweredNo();
    void archiveOpenWaitsForTheStop_data();
    void archiveOpenWaitsForTheStop();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void meterFallsSilentWhileAcquiring();
    void meterKilledAndBackResumesTheSameImplant();
    void pauseIsShownAndTorqueWhilePausedWarned();
    void controlsWhileAQuestionIsOpen_data();
    void controlsWhileAQuestionIsOpen();
    void meterLostWhileAQuestionIsOpen_data();
    void meterLostWhileAQuestionIsOpen();
    void faultyStreamKeepsSamples_data();
    void faultyStreamKeepsSamples();
    void deliberateDisconnectGivesNoWarning();
    void zeroAndAlwaysOnReachTheMeter();

private:
    QStringList steadyTorque(const QString &fault = QString());
    void fillParameters();
    void start();
    // Acquiring a few samples on a steady meter, then paused if asked.
    void acquireThenPauseIf(bool paused);
    // Returns every difference from the given state, joined with commas; an empty string means the
    // window matches.
    QString stateMismatch(State state);
    QAction *action(const char *name) { return rig.action(name); }
    QObject *control(const char *name) { return w->findChild<QObject *>(QLatin1String(name)); }
    // The implant that currently receives samples, as rig reports it; samples() counts its time
    // values.
    Implant *bound() { return rig.boundImplant(); }
    int samples() { return bound()->times.size(); }
    QString batteryText()
    {
        return w->findChild<QProgressBar *>(QStringLiteral("progressBar"))->text();
    }

    // rig owns both the simulator and the window; meter and w are references into it, so a window
    // assigned through w is the one rig holds.
    MeterWindow rig;
    MeterSimulator &meter = rig.meter;
    std::unique_ptr<MainWindow> &w = rig.window;
};

void TestAcqStates::initTestCase()
{
    // Without the simulator no slot can run, so the whole case is skipped.
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
}

void TestAcqStates::cleanup()
{
    // The simulator's log is printed only for a failed slot, before rig is closed.
    if (QTest::currentTestFailed())
        qDebug().noquote() << "meter log:\n" << meter.log();
    // rig is closed after every slot, passed or failed.
    rig.close();
}

// 20 Ncm held for 20 s from Start on, optionally with a fault of the stream.
QStringList TestAcqStates::steadyTorque(const QString &fault)
{
    // The simulator supplies the steady-torque arguments; a fault is appended only when given,
    // e.g. "garbage" adds --scenario garbage.
    QStringList arguments = meter.steadyTorqueArguments();
    if (!fault.isEmpty())
        arguments << QStringLiteral("--scenario") << fault;
    return arguments;
}

void TestAcqStates::fillParameters()
{
    // Code and lot are typed as edit text and the first sector selected: the three fields Start
    // refuses to go without, as startNeedsCodeLotAndSector shows.
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
}

void TestAcqStates::start()
{
    fillParameters();
    // The parameters are filled first; otherwise Start stops at the missing-data message.
    action("actionStartStop")->trigger();
}

void TestAcqStates::acquireThenPauseIf(bool paused)
{
    QVERIFY(rig.open(steadyTorque()));
    start();
    // At least three samples are taken before pausing, so the callers have samples whose keeping
    // they can check.
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 8000);
    if (paused)
        action("actionPause")->trigger();
}

QString TestAcqStates::stateMismatch(State state)
{
    // The port is expected open in Connected, Acquiring and Paused; an acquisition runs in
    // Acquiring, Paused and Lost, and Lost is the one case that runs with the port closed.
    const bool open = state != State::Disconnected && state != State::Lost;
    const bool running =
        state == State::Acquiring || state == State::Paused || state == State::Lost;
    QStringList wrong;
    // Adds the name and the actual value of each flag that differs from the expected one.
    auto expect = [&wrong](const char *what, bool actual, bool expected) {
        if (actual != expected)
            wrong << QStringLiteral("%1 is %2").arg(QLatin1String(what)).arg(actual);
    };
    expect("port open", w->device().isOpen(), open);
    // Only Acquiring has the device acquiring; in Paused and Lost the acquisition exists but the
    // device is expected not to acquire.
    expect("device acquiring", w->device().isAcquiring(), state == State::Acquiring);
    expect("Connect checked", action("actionConnect_Disconnect")->isChecked(), open);
    // open || running is false only in Disconnected, so Start stays enabled in Lost, where the
    // port is closed but the acquisition can still be stopped.
    expect("Start enabled", action("actionStartStop")->isEnabled(), open || running);
    expect("Start checked", action("actionStartStop")->isChecked(), running);
    // Pause needs both a running acquisition and an open port: it is disabled in Lost, even though
    // it is shown checked there.
    expect("Pause enabled", action("actionPause")->isEnabled(), running && open);
    expect("Pause checked", action("actionPause")->isChecked(),
           state == State::Paused || state == State::Lost);
    // Zero is enabled only in Connected, stricter than the other controls, which are also enabled
    // in Disconnected.
    expect("Zero enabled", action("actionZero")->isEnabled(), state == State::Connected);
    // Every listed control is enabled exactly when no acquisition runs; Zero is skipped because
    // its own rule above differs.
    for (const char *name : Controls) {
        if (qstrcmp(name, "actionZero") == 0)
            continue;
        expect(name, control(name)->property("enabled").toBool(), !running);
    }
    // The tab widget stays enabled in every state; only its tab bar follows the rule above.
    expect("graphTabs", control("graphTabs")->property("enabled").toBool(), true);
    return wrong.join(QStringLiteral(", "));
}

void TestAcqStates::startUpConnects()
{
    // The idle scenario gives a connected meter that applies no torque.
    QVERIFY(rig.open({"--scenario", "idle"}));
    QVERIFY2(stateMismatch(State::Connected).isEmpty(),
             qPrintable(stateMismatch(State::Connected)));
    // The log shows gain and setpoint reaching the meter on connection.
    QVERIFY(meter.log().contains(QLatin1String("gain")));
    QVERIFY(meter.log().contains(QLatin1String("setpoint")));
    auto *battery = w->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    // The battery level arrives some time after connection; the bar then shows the value with a
    // percent sign, e.g. 87 as "87%".
    QTRY_VERIFY_WITH_TIMEOUT(battery->value() > 0, 5000);
    QCOMPARE(batteryText(), QStringLiteral("%1%").arg(battery->value()));
}

void TestAcqStates::portThatCannotBeOpened()
{
    // Any message box is closed without a click and recorded; a port that cannot be opened must be
    // reported by the notice, never by a dialog.
    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
    // The port setting is set before the window is built, so the window's own first attempt at the
    // port fails.
    QSettings().setValue(QStringLiteral("qx/com"), QStringLiteral("/nonexistent/vorna-port"));
    w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->meterNotice()->state(), LinkNotice::State::Lost);
    QVERIFY(w->meterNotice()->isVisible());
    QVERIFY(w->meterNotice()->text().startsWith(QLatin1String(MeterMissing)));
    // A short wait lets a late message box appear before seen() is checked.
    QTest::qWait(300);
    QVERIFY(noClick.seen().isEmpty());
    QVERIFY2(stateMismatch(State::Disconnected).isEmpty(),
             qPrintable(stateMismatch(State::Disconnected)));
    // No meter was ever there: no battery level, not an empty battery.
    QCOMPARE(batteryText(), BatteryReadout::noMeterText());
}

void TestAcqStates::startNeedsCodeLotAndSector()
{
    struct Case
    {
        const char *code;
        const char *lot;
        int sector;
    };
    QVERIFY(rig.open({"--scenario", "idle"}));
    auto *codes = w->findChild<QComboBox *>(QStringLiteral("codeComboBox"));
    auto *lots = w->findChild<QComboBox *>(QStringLiteral("lotComboBox"));
    auto *sectors = w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"));
    // The date is read before the attempts, to show that a refused Start does not stamp the
    // implant.
    const QDateTime before = bound()->dateTime;

    // One missing field per case: an empty code, an empty lot, or sector index -1, which leaves
    // the combo box with no current item.
    for (const Case &missing : {Case{"", "L", 3}, Case{"C", "", 3}, Case{"C", "L", -1}}) {
        codes->setEditText(QLatin1String(missing.code));
        lots->setEditText(QLatin1String(missing.lot));
        sectors->setCurrentIndex(missing.sector);

        ModalScript reply;
        reply.answerTitled(MissingData, QMessageBox::Ok);
        action("actionStartStop")->trigger();

        // Each refusal gives the same text whichever field is missing, and leaves the window
        // Connected.
        QVERIFY(reply.answered());
        QCOMPARE(reply.text(), QStringLiteral("Controllare di aver inserito codice prodotto, "
                                              "lotto e settore anatomico!"));
        QVERIFY2(stateMismatch(State::Connected).isEmpty(),
                 qPrintable(stateMismatch(State::Connected)));
        QCOMPARE(bound()->dateTime, before);
    }
}

void TestAcqStates::acquiresIntoTheBoundImplantOnly()
{
    // An insertion that peaks at 30 and returns to rest, short enough to end within the waits
    // below.
    QVERIFY(rig.open({"--scenario", "insertion", "--peak", "30", "--ramp", "1", "--hold", "0.5",
                      "--release", "0.3", "--start-delay", "0.1"}));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("graphTabs"));
    tabs->setCurrentIndex(1); // "..." adds implant 2 and binds it
    QCOMPARE(w->currentIndex(), 1);

    // The stamp is accepted anywhere from a minute before Start up to now.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    start();
    QVERIFY2(stateMismatch(State::Acquiring).isEmpty(),
             qPrintable(stateMismatch(State::Acquiring)));
    const QDateTime stamped = bound()->dateTime;
    QVERIFY(stamped >= before && stamped <= QDateTime::currentDateTime());
    // The date editor shows the same stamp the implant got on Start.
    QCOMPARE(w->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"))->dateTime(), stamped);

    // The whole insertion: up to the peak and back to rest.
    QTRY_COMPARE_WITH_TIMEOUT(bound()->peak, 30.0, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(bound()->torques.last() < 1.0, 5000);
    QVERIFY(samples() >= 20);
    // Implant 1 stays empty: samples go only to the bound implant.
    QCOMPARE(w->graphs().at(0)->implant()->times.size(), 0);
    // The time axis starts near zero at Start, not at clock time.
    QVERIFY(bound()->times.first() < 1.0);

    ModalScript yes;
    yes.answerTitled(StopQuestion, QMessageBox::Yes);
    action("actionStartStop")->trigger();
    QVERIFY(yes.answered());
    QVERIFY2(stateMismatch(State::Connected).isEmpty(),
             qPrintable(stateMismatch(State::Connected)));
    // After Stop the count must not grow over 300 ms, and the samples stay marked unsaved.
    const int taken = samples();
    QTest::qWait(300);
    QCOMPARE(samples(), taken);
    QVERIFY(bound()->unsaved);
}

void TestAcqStates::pausedTimeIsNotOnTheTimeAxis()
{
    QVERIFY(rig.open(steadyTorque()));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 8000);

    action("actionPause")->trigger();
    QVERIFY2(stateMismatch(State::Paused).isEmpty(), qPrintable(stateMismatch(State::Paused)));
    const int taken = samples();
    const double lastBefore = bound()->times.last();
    // 800 ms is well over the 0.4 s allowed below, so paused time leaking onto the axis would fail
    // the check.
    QTest::qWait(800);
    QCOMPARE(samples(), taken);

    action("actionPause")->trigger();
    QVERIFY2(stateMismatch(State::Acquiring).isEmpty(),
             qPrintable(stateMismatch(State::Acquiring)));
    QTRY_VERIFY_WITH_TIMEOUT(samples() > taken, 5000);
    // With 800 ms paused, the first new time must be within 0.4 s of the last old one, e.g. 3.2
    // followed by 3.3 and not by 4.0.
    QVERIFY2(bound()->times.at(taken) - lastBefore < 0.4,
             qPrintable(QString::number(bound()->times.at(taken) - lastBefore)));
}

void TestAcqStates::stopAnsweredNo_data()
{
    // The rows come from StopCases and give the paused column read below.
    addAcquiringAndPausedRows();
}

void TestAcqStates::stopAnsweredNo()
{
    QFETCH(bool, paused);
    acquireThenPauseIf(paused);
    // A failed QVERIFY inside acquireThenPauseIf returns only from that helper, so the slot has to
    // stop here itself.
    if (QTest::currentTestFailed())
        return;

    ModalScript no;
    no.answerTitled(StopQuestion, QMessageBox::No);
    action("actionStartStop")->trigger();
    QVERIFY(no.answered());
    // The text says the acquisition is suspended even when it was running: while the stop question
    // is open the acquisition is held paused.
    QCOMPARE(no.text(),
             QStringLiteral("Acquisizione sospesa.\nVuoi veramente fermare l'acquisizione?"));

    const State expected = paused ? State::Paused : State::Acquiring;
    QVERIFY2(stateMismatch(expected).isEmpty(), qPrintable(stateMismatch(expected)));
    const int taken = samples();
    // Answered No, a paused acquisition takes no samples and a running one goes on taking them.
    if (paused) {
        QTest::qWait(300);
        QCOMPARE(samples(), taken);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(samples() > taken, 5000);
    }
}

void TestAcqStates::archiveOpenWaitsForTheStop_data()
{
    addAcquiringAndPausedRows();
}

// A file picked in the archive window while an acquisition runs or is paused
// is refused with a warning: the running implant and its state stay.
void TestAcqStates::archiveOpenWaitsForTheStop()
{
    QFETCH(bool, paused);
    acquireThenPauseIf(paused);
    if (QTest::currentTestFailed())
        return;
    // The archive file is written with no content.
    const QString file = meter.writeFile("archived.csv", QByteArray());
    const Implant *running = bound();

    ModalScript warning;
    warning.answerTitled(QStringLiteral("Archivio"), QMessageBox::Ok);
    w->openFromArchive(file);
    QVERIFY(warning.answered());

    const State expected = paused ? State::Paused : State::Acquiring;
    QVERIFY2(stateMismatch(expected).isEmpty(), qPrintable(stateMismatch(expected)));
    // Same implant object, still holding its samples, and no implant added to the acquisition.
    QCOMPARE(bound(), running);
    QVERIFY(samples() >= 3);
    QCOMPARE(w->acquisition().size(), 1);
}

void TestAcqStates::overwriteQuestion_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer");
    QTest::newRow("unsaved, No keeps the samples") << false << int(QMessageBox::No);
    QTest::newRow("unsaved, Yes clears and starts") << false << int(QMessageBox::Yes);
    // NoButton only fills the column: for saved samples no question is expected, so answered()
    // must be false.
    QTest::newRow("saved, no question") << true << int(QMessageBox::NoButton);
}

void TestAcqStates::overwriteQuestion()
{
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QVERIFY(rig.open({"--scenario", "idle"}));
    fillParameters();
    // Two samples in the bound implant; unsaved decides whether Start asks before overwriting
    // them.
    bound()->add(0.5, 10.0);
    bound()->add(1.0, 20.0);
    bound()->unsaved = !saved;

    ModalScript question;
    question.answerTitled(OverwriteQuestion, QMessageBox::StandardButton(answer));
    action("actionStartStop")->trigger();

    // The question comes only for unsaved samples.
    QCOMPARE(question.answered(), !saved);
    if (answer == QMessageBox::No) {
        QVERIFY2(stateMismatch(State::Connected).isEmpty(),
                 qPrintable(stateMismatch(State::Connected)));
        QCOMPARE(samples(), 2);
        return;
    }
    QVERIFY2(stateMismatch(State::Acquiring).isEmpty(),
             qPrintable(stateMismatch(State::Acquiring)));
    // After Yes, or with no question, Start clears the two old samples; fewer than two are checked
    // because the new acquisition may already have taken some.
    QVERIFY(samples() < 2);
}

// The acquisition pauses, keeping its samples, and waits for the meter or
// for Stop; Stop ends it at once, the samples kept.
void TestAcqStates::meterFallsSilentWhileAcquiring()
{
    QVERIFY(rig.open(steadyTorque()));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 8000);

    // With the meter frozen, the window has to find Lost by itself.
    QVERIFY(meter.freeze());
    QTRY_VERIFY_WITH_TIMEOUT(w->meterNotice()->state() == LinkNotice::State::Lost, 8000);
    QVERIFY2(stateMismatch(State::Lost).isEmpty(), qPrintable(stateMismatch(State::Lost)));
    QCOMPARE(batteryText(), BatteryReadout::noMeterText());
    const int taken = samples();
    QVERIFY(taken >= 5);
    QVERIFY(bound()->unsaved);
    QTest::qWait(300);
    // No samples arrive while the meter is lost.
    QCOMPARE(samples(), taken);

    ModalScript yes;
    yes.answerTitled(StopQuestion, QMessageBox::Yes);
    action("actionStartStop")->trigger();
    QVERIFY(yes.answered());
    // Stop from Lost goes straight to Disconnected, keeps the samples unsaved and leaves the
    // notice at Lost, as the meter is still gone.
    QVERIFY2(stateMismatch(State::Disconnected).isEmpty(),
             qPrintable(stateMismatch(State::Disconnected)));
    QCOMPARE(samples(), taken);
    QVERIFY(bound()->unsaved);
    QCOMPARE(w->meterNotice()->state(), LinkNotice::State::Lost);
}

// The meter is switched off mid-insertion and on again (a new simulator on
// the same link): the window invites Resume, and Resume continues the same
// curve, the time away left off the axis. Nothing is asked meanwhile.
void TestAcqStates::meterKilledAndBackResumesTheSameImplant()
{
    // The arguments are kept to start the second simulator the same way.
    const QStringList arguments = steadyTorque();
    QVERIFY(rig.open(arguments));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 10, 8000);
    ModalScript noClick;
    // Any message box is closed and recorded; the last check fails if one came.
    noClick.then(ModalScript::closeWindow()).repeat();

    // The link is read before the kill, so the new simulator can take the same one.
    const QString link = meter.privatePort();
    QVERIFY(meter.kill());
    LinkNotice *notice = w->meterNotice();
    QTRY_VERIFY_WITH_TIMEOUT(notice->state() == LinkNotice::State::Lost, 8000);
    QVERIFY2(stateMismatch(State::Lost).isEmpty(), qPrintable(stateMismatch(State::Lost)));
    QCOMPARE(batteryText(), BatteryReadout::noMeterText());
    // Copies of the samples at the moment of loss, compared after the return to prove none were
    // dropped or rewritten.
    const QVector<double> times = bound()->times;
    const QVector<double> torques = bound()->torques;
    QVERIFY(bound()->unsaved);

    // Back on the same link; it holds its torque from the start.
    QVERIFY(meter.start(arguments + QStringList{"--trigger", "now", "--link", link}));
    // On return the window goes to Paused, port open and Pause checked, never straight to
    // Acquiring; the notice text mentions the pause.
    QTRY_VERIFY_WITH_TIMEOUT(notice->state() == LinkNotice::State::Reconnected, 10000);
    QVERIFY2(stateMismatch(State::Paused).isEmpty(), qPrintable(stateMismatch(State::Paused)));
    QVERIFY2(notice->text().contains(QLatin1String("Pausa")), qPrintable(notice->text()));
    QCOMPARE(bound()->times, times);
    QTRY_VERIFY(batteryText() != BatteryReadout::noMeterText());

    // Pause, triggered again, resumes the acquisition.
    action("actionPause")->trigger();
    QVERIFY2(stateMismatch(State::Acquiring).isEmpty(),
             qPrintable(stateMismatch(State::Acquiring)));
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= times.size() + 5, 8000);
    QCOMPARE(bound()->times.mid(0, times.size()), times);
    QCOMPARE(bound()->torques.mid(0, torques.size()), torques);
    QVERIFY(std::is_sorted(bound()->times.cbegin(), bound()->times.cend()));
    // Seconds passed while the meter was away; the axis goes on from where it was.
    const double step = bound()->times.at(times.size()) - times.last();
    QVERIFY2(step >= 0 && step < 0.5, qPrintable(QString::number(step)));
    // The first new sample carries the second simulator's 20.
    QCOMPARE(bound()->torques.at(times.size()), 20.0);
    QVERIFY2(noClick.seen().isEmpty(), qPrintable(noClick.seen().value(0).title));
}

// Paused, the window says so (strip, status bar, the pressed Pause); torque
// applied while paused is told, and not recorded.
void TestAcqStates::pauseIsShownAndTorqueWhilePausedWarned()
{
    // 20 Ncm for 2 s, rest for 4 s, then 25 Ncm for 8 s.
    QByteArray script;
    // One line per sample; 100 lines for 2 s means 50 lines a second, so 200 and 400 lines give
    // the 4 s and 8 s.
    for (int i = 0; i < 100; ++i)
        script += "20.0\n";
    for (int i = 0; i < 200; ++i)
        script += "0.1\n";
    for (int i = 0; i < 400; ++i)
        script += "25.0\n";
    const QString path = meter.writeFile(QStringLiteral("pause.txt"), script);
    // The scenario plays the file written above, after a 0.1 start delay.
    QVERIFY(rig.open({"--scenario", QStringLiteral("script:") + path, "--start-delay", "0.1"}));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 8000);
    auto *live = w->findChild<QDoubleSpinBox *>(QStringLiteral("ncmSpinbox"));
    // At rest after the first 20 Ncm.
    QTRY_VERIFY_WITH_TIMEOUT(bound()->peak == 20.0 && live->value() < 1.0, 8000);

    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
    QStatusBar *status = w->statusBar();
    LinkNotice *notice = w->meterNotice();
    QCOMPARE(notice->state(), LinkNotice::State::Hidden);
    QWidget *pauseButton = w->findChild<QToolBar *>(QStringLiteral("toolBar_2"))
                               ->widgetForAction(action("actionPause"));
    // A picture of the Pause button while running; once paused it must look different.
    const QImage running = pauseButton->grab().toImage();

    action("actionPause")->trigger();
    QVERIFY2(stateMismatch(State::Paused).isEmpty(), qPrintable(stateMismatch(State::Paused)));
    QCOMPARE(notice->state(), LinkNotice::State::Paused);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().startsWith(QLatin1String("In pausa")));
    QCOMPARE(status->currentMessage(), QStringLiteral("In pausa"));
    QVERIFY(pauseButton->grab().toImage() != running);
    const int taken = samples();

    // The torque comes back while paused.
    QTRY_VERIFY_WITH_TIMEOUT(notice->state() == LinkNotice::State::TorqueNotRecorded, 10000);
    QVERIFY(live->value() >= 2.0);
    QVERIFY(notice->text().startsWith(QLatin1String("In pausa: la coppia non viene registrata")));
    QCOMPARE(status->currentMessage(), QStringLiteral("In pausa: la coppia non viene registrata"));
    QCOMPARE(samples(), taken);

    action("actionPause")->trigger();
    QVERIFY2(stateMismatch(State::Acquiring).isEmpty(),
             qPrintable(stateMismatch(State::Acquiring)));
    // Resuming hides the notice and clears the status bar; the new samples carry the 25 phase.
    QCOMPARE(notice->state(), LinkNotice::State::Hidden);
    QVERIFY(!notice->isVisible());
    QCOMPARE(status->currentMessage(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(samples() > taken, 5000);
    QCOMPARE(bound()->torques.last(), 25.0);
    QVERIFY(noClick.seen().isEmpty());
}

// While a question is open nothing can be started, paused or stopped, and
// the controls show what the acquisition does meanwhile: the stop question
// holds it paused; a start not yet made never shows Stop.
void TestAcqStates::controlsWhileAQuestionIsOpen_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<bool>("pauseChecked");
    // Both stop rows expect Start and Pause checked, since the stop question holds the acquisition
    // paused; the other questions come before any acquisition exists, so nothing is checked.
    QTest::newRow("stop question, acquiring") << StopQuestion << false << true << true;
    QTest::newRow("stop question, paused") << StopQuestion << true << true << true;
    QTest::newRow("overwrite question") << OverwriteQuestion << false << false << false;
    QTest::newRow("missing data") << MissingData << false << false << false;
}

void TestAcqStates::controlsWhileAQuestionIsOpen()
{
    QFETCH(QString, question);
    QFETCH(bool, paused);
    QFETCH(bool, startChecked);
    QFETCH(bool, pauseChecked);
    const bool stopping = question == QLatin1String(StopQuestion);
    QVERIFY(rig.open(steadyTorque()));
    if (stopping) {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 8000);
        if (paused)
            action("actionPause")->trigger();
    } else if (question == QLatin1String(OverwriteQuestion)) {
        fillParameters();
        bound()->add(0.5, 10.0);
    }
    // The state the window should be back in once the question is answered.
    const State before = stopping ? (paused ? State::Paused : State::Acquiring) : State::Connected;

    QStringList seen;
    // Runs while the message box is open: it records four actions and the notice state, then
    // presses No where the box has it and Ok otherwise, so no question starts or stops anything.
    auto look = [this, &seen](QWidget *window) {
        for (const char *name :
             {"actionStartStop", "actionPause", "actionConnect_Disconnect", "actionZero"})
            seen << QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(name))
                        .arg(action(name)->isEnabled() ? "enabled" : "disabled")
                        .arg(action(name)->isChecked() ? "checked" : "unchecked");
        seen << QStringLiteral("notice %1").arg(int(w->meterNotice()->state()));
        ModalScript::pressFirstOf({QMessageBox::No, QMessageBox::Ok}).action(window);
    };
    ModalScript script;
    script.then(ModalScript::Step(look));
    action("actionStartStop")->trigger();
    VERIFY_SCRIPT(script);

    const auto checked = [](bool on) { return on ? "checked" : "unchecked"; };
    const QStringList expected{
        QStringLiteral("actionStartStop disabled %1").arg(checked(startChecked)),
        QStringLiteral("actionPause disabled %1").arg(checked(pauseChecked)),
        QStringLiteral("actionConnect_Disconnect disabled checked"),
        QStringLiteral("actionZero disabled unchecked"),
        // The question itself tells the pause: no strip comes and goes with it;
        // a pause from before the question stays told.
        QStringLiteral("notice %1")
            .arg(int(paused ? LinkNotice::State::Paused : LinkNotice::State::Hidden)),
    };
    QCOMPARE(seen, expected);
    // After the answer the window is back in the state it had before the question.
    QVERIFY2(stateMismatch(before).isEmpty(), qPrintable(stateMismatch(before)));
}

// The meter falls silent while the stop or overwrite question waits for the
// user; the notice shows while the question is open. Whatever the answer, the
// meter is gone: the acquisition must not take samples (nor start) on a
// closed port; answered No, it waits paused for the meter.
void TestAcqStates::meterLostWhileAQuestionIsOpen_data()
{
    QTest::addColumn<bool>("stopping");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    // No: the acquisition goes on, paused until the meter is back.
    QTest::newRow("stop question, No") << true << int(QMessageBox::No) << true;
    QTest::newRow("stop question, Yes") << true << int(QMessageBox::Yes) << false;
    // Answered Yes to overwrite with the meter gone, nothing starts and the window ends
    // Disconnected.
    QTest::newRow("overwrite question, Yes") << false << int(QMessageBox::Yes) << false;
}

void TestAcqStates::meterLostWhileAQuestionIsOpen()
{
    QFETCH(bool, stopping);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QVERIFY(rig.open(steadyTorque()));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 8000);
    // For the overwrite row the running acquisition is stopped first, leaving unsaved samples so
    // the next Start asks.
    if (!stopping) {
        ModalScript yes;
        yes.answerTitled(StopQuestion, QMessageBox::Yes);
        action("actionStartStop")->trigger();
        QVERIFY(bound()->unsaved);
    }
    const int taken = samples();

    ModalScript question;
    question.answerTitled(stopping ? StopQuestion : OverwriteQuestion,
                          QMessageBox::StandardButton(answer));
    LinkNotice *notice = w->meterNotice();
    // The answer is held until the notice reports Lost, so the loss always falls while the
    // question is open.
    question.holdUntil([notice] { return notice->state() == LinkNotice::State::Lost; });
    QVERIFY(meter.freeze());
    action("actionStartStop")->trigger();

    QCOMPARE(notice->state(), LinkNotice::State::Lost);
    QVERIFY(question.answered());
    // Tried again while the question was open, not after it.
    QVERIFY(w->meterReconnector()->isRetrying());
    const State expected = goesOn ? State::Lost : State::Disconnected;
    QVERIFY2(stateMismatch(expected).isEmpty(), qPrintable(stateMismatch(expected)));
    // No sample was taken after the count above, whatever the answer.
    QCOMPARE(samples(), taken);
}

void TestAcqStates::faultyStreamKeepsSamples_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("garbage between frames") << QStringLiteral("garbage");
    QTest::newRow("frames split across writes") << QStringLiteral("split");
}

void TestAcqStates::faultyStreamKeepsSamples()
{
    QFETCH(QString, scenario);
    // The fault scenario is added on top of the steady torque.
    QVERIFY(rig.open(steadyTorque(scenario)));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 8000);
    const QVector<double> early = bound()->times;
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= early.size() + 5, 8000);
    // The early samples stay unchanged and the times keep rising, so the faulty stream neither
    // rewrote nor reordered the curve.
    QCOMPARE(bound()->times.mid(0, early.size()), early);
    QVERIFY(std::is_sorted(bound()->times.cbegin(), bound()->times.cend()));
}

void TestAcqStates::deliberateDisconnectGivesNoWarning()
{
    QVERIFY(rig.open({"--scenario", "idle"}));
    action("actionConnect_Disconnect")->trigger();
    QVERIFY2(stateMismatch(State::Disconnected).isEmpty(),
             qPrintable(stateMismatch(State::Disconnected)));
    QTest::qWait(2000); // longer than the silence watch
    // A deliberate disconnect is not a loss: the notice stays hidden.
    QCOMPARE(w->meterNotice()->state(), LinkNotice::State::Hidden);

    // Triggered again, Connect opens the port and the window is Connected once more.
    action("actionConnect_Disconnect")->trigger();
    QVERIFY2(stateMismatch(State::Connected).isEmpty(),
             qPrintable(stateMismatch(State::Connected)));
}

void TestAcqStates::zeroAndAlwaysOnReachTheMeter()
{
    QVERIFY(rig.open({"--scenario", "idle"}));
    action("actionZero")->trigger();
    // The simulator's log shows the zero command reaching the meter.
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("zero")), 3000);
    // Always on is toggled twice; the device follows each toggle.
    action("actionAlways_on")->trigger();
    QVERIFY(w->device().isAlwaysOn());
    action("actionAlways_on")->trigger();
    QVERIFY(!w->device().isAlwaysOn());
}

QTEST_MAIN(TestAcqStates)
#include "tst_acq_states.moc"
