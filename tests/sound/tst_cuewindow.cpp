// The cues in the main window on the meter simulator, with a fake output in
// place of the sound device: muting from the keyboard, and a device that
// fails in the middle of an insertion (no sample lost, the notice once, no
// question).
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "helpers/fakesoundoutput.h"
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"
#include "readouts/surgeryreadout.h"
#include "sound/cueplayer.h"
#include "sound/cuetones.h"
#include "soundui/cuecontrols.h"

#include <memory>

class TstCueWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void muteFromTheKeyboard();
    void failingDeviceLosesNoSample();

private:
    FakeSoundOutput *openWithFakeOutput();
    void start();
    QAction *mute() { return rig.action("actionMute_cues"); }
    CueControls *cues() { return rig.window->findChild<CueControls *>("cueControls"); }
    SurgeryReadout *readout() { return rig.window->findChild<SurgeryReadout *>("surgeryReadout"); }
    QVector<double> torques() { return rig.boundImplant()->torques; }
    bool insertionEnded()
    {
        const QVector<double> t = torques();
        return t.size() > 100 && t.last() == 0.0;
    }

    MeterWindow rig;
};

void TstCueWindow::initTestCase()
{
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
}

void TstCueWindow::cleanup()
{
    rig.close();
}

FakeSoundOutput *TstCueWindow::openWithFakeOutput()
{
    if (!rig.open(rig.meter.risingThroughBandArguments()))
        return nullptr;
    auto fake = std::make_unique<FakeSoundOutput>();
    FakeSoundOutput *output = fake.get();
    cues()->player()->setOutput(std::move(fake));
    return output;
}

void TstCueWindow::start()
{
    auto *w = rig.window.get();
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    rig.action("actionStartStop")->trigger();
}

// F9 mutes at once and unmutes; the toggle sits in the Acquisition menu and
// on the toolbar, and the surgery readout says how the cues stand.
void TstCueWindow::muteFromTheKeyboard()
{
    FakeSoundOutput *output = openWithFakeOutput();
    QVERIFY(output);
    QWidget *w = rig.window.get();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(mute()->associatedWidgets().size() >= 2);
    QVERIFY(readout()->cuesText().contains(QStringLiteral("attivi")));

    QTest::keyClick(w, Qt::Key_F9);
    QVERIFY(mute()->isChecked());
    QVERIFY(readout()->cuesText().contains(QStringLiteral("silenziati")));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!torques().isEmpty() && torques().last() >= 50.0, 10000);
    QVERIFY(output->played.isEmpty());

    QTest::keyClick(w, Qt::Key_F9);
    QVERIFY(!mute()->isChecked());
    const QByteArray warning = CueTones::render(CueRules::Cue::Warning, CueSettings::defaultVolume);
    QTRY_VERIFY_WITH_TIMEOUT(output->played.contains(warning), 10000);
    // Muted again while the warning repeats: what plays stops at once.
    const int silences = output->silences;
    QTest::keyClick(w, Qt::Key_F9);
    QCOMPARE(output->silences, silences + 1);
}

void TstCueWindow::failingDeviceLosesNoSample()
{
    FakeSoundOutput *output = openWithFakeOutput();
    QVERIFY(output);
    ModalScript noClick;
    noClick.then(ModalScript::closeWindow()).repeat();
    QVector<double> emitted;
    connect(&rig.window->device(), &Vorna::newDatum, this,
            [&emitted](double seconds) { emitted << seconds; });
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!output->played.isEmpty(), 10000);
    output->fail();
    QTRY_VERIFY(!cues()->player()->hasOutput());
    const int playedAtFailure = output->played.size();
    QTRY_VERIFY_WITH_TIMEOUT(insertionEnded(), 15000);

    // Every sample the meter gave is in the implant, in time order (after
    // the curve's starting point).
    const QVector<double> times = rig.boundImplant()->times;
    QVERIFY(emitted.size() > 150);
    QCOMPARE(times.mid(times.size() - emitted.size()), emitted);
    QVERIFY(std::is_sorted(times.begin(), times.end()));
    const QVector<double> recorded = torques();
    QVERIFY(*std::max_element(recorded.begin(), recorded.end()) >= 64.0);
    // Told once, in the status bar, never asked.
    auto *notice = rig.window->statusBar()->findChild<QLabel *>(QStringLiteral("cuesOffNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(noClick.seen().isEmpty());
    QVERIFY(readout()->cuesText().contains(QStringLiteral("nessuna uscita audio")));
    // Nothing more went to the failed device.
    QCOMPARE(output->played.size(), playedAtFailure);
    QCOMPARE(output->openings, 1);
    QVERIFY(rig.action("actionStartStop")->isChecked());
}

QTEST_MAIN(TstCueWindow)
#include "tst_cuewindow.moc"
