// The player between the samples and an output (a fake behind the output's
// interface, as the Windows wave output sits there): which buffers reach the
// output as the acquisition starts, pauses, is muted or switched off, and an
// output that cannot open or fails: the cues go off, told once.
#include <QSignalSpy>
#include <QtTest>

#include "helpers/fakesoundoutput.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "sound/cueplayer.h"
#include "sound/cuetones.h"

#include <memory>

using Cue = CueRules::Cue;

namespace {

// The player takes ownership of the fake output, while the rig keeps a raw pointer to inspect it.
// The pointer stays valid only as long as player lives.
struct Rig
{
    Rig()
    {
        measures.setImplant(&implant); // 50 +- 5 Ncm
        auto fake = std::make_unique<FakeSoundOutput>();
        output = fake.get();
        player = std::make_unique<CuePlayer>(&measures, std::move(fake));
    }

    // Each torque is stamped 0.5 s after the previous one, starting at 0.5 s. Against the 45..55
    // band, the run 1, 40, 50, 60 gives nothing, then a tick, a chime and a warning.
    void feed(std::initializer_list<double> torques)
    {
        for (double torque : torques)
            player->addSample(seconds += 0.5, torque);
    }

    Implant implant;
    ImplantMeasures measures;
    FakeSoundOutput *output;
    std::unique_ptr<CuePlayer> player;
    double seconds = 0.0;
};

// What played() does after acquisition starts and before the samples are fed.
enum class Step { Nothing, Mute, SwitchOff, Pause, Stop, MuteAndUnmute };

} // namespace

Q_DECLARE_METATYPE(Step)

class TstCuePlayer : public QObject
{
    Q_OBJECT

private slots:
    void played_data();
    void played();
    void volumeIsRenderedAhead();
    void refusedDeviceTellsOnce();
    void failingDeviceTellsOnceAndStops();
};

void TstCuePlayer::played_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("buffers");
    QTest::addColumn<int>("silences");
    // silences counts how often the output was told to stop playing. Each row that silences the
    // cues expects exactly one.
    QTest::newRow("acquiring: tick, chime, warning") << Step::Nothing << 3 << 0;
    QTest::newRow("muted: nothing, and what plays stops") << Step::Mute << 0 << 1;
    QTest::newRow("off in the settings: nothing") << Step::SwitchOff << 0 << 1;
    QTest::newRow("paused: nothing") << Step::Pause << 0 << 1;
    QTest::newRow("stopped: nothing") << Step::Stop << 0 << 1;
    QTest::newRow("muted and unmuted: all three") << Step::MuteAndUnmute << 3 << 1;
}

void TstCuePlayer::played()
{
    QFETCH(Step, step);
    QFETCH(int, buffers);
    QFETCH(int, silences);
    Rig rig;
    rig.player->setAcquiring(true);
    // The output is opened when acquisition starts, before any sample arrives.
    QCOMPARE(rig.output->openings, 1);
    switch (step) {
    case Step::Nothing:
        break;
    case Step::Mute:
        rig.player->setMuted(true);
        break;
    case Step::SwitchOff:
        rig.player->setEnabled(false);
        break;
    case Step::Pause:
        rig.player->setPaused(true);
        break;
    case Step::Stop:
        rig.player->setAcquiring(false);
        break;
    case Step::MuteAndUnmute:
        rig.player->setMuted(true);
        rig.player->setMuted(false);
        break;
    }
    rig.feed({1.0, 40.0, 50.0, 60.0});
    QCOMPARE(rig.output->played.size(), buffers);
    QCOMPARE(rig.output->silences, silences);
    // Each buffer must equal the tone rendered at the default volume, in cue order.
    if (buffers == 3) {
        QCOMPARE(rig.output->played[0], CueTones::render(Cue::Tick, CueSettings::defaultVolume));
        QCOMPARE(rig.output->played[1], CueTones::render(Cue::Chime, CueSettings::defaultVolume));
        QCOMPARE(rig.output->played[2], CueTones::render(Cue::Warning, CueSettings::defaultVolume));
    }
}

void TstCuePlayer::volumeIsRenderedAhead()
{
    Rig rig;
    // The volume is set before acquiring, and the chime comes out rendered at 25 rather than at
    // the default.
    rig.player->setVolume(25);
    rig.player->setAcquiring(true);
    rig.feed({50.0});
    QCOMPARE(rig.output->played.value(0), CueTones::render(Cue::Chime, 25));
}

void TstCuePlayer::refusedDeviceTellsOnce()
{
    Rig rig;
    // When the fake refuses to open, cuesOff is emitted once, a second start does not try to open
    // again, and nothing is played.
    rig.output->opens = false;
    QSignalSpy off(rig.player.get(), &CuePlayer::cuesOff);
    rig.player->setAcquiring(true);
    rig.feed({40.0, 50.0});
    rig.player->setAcquiring(false);
    rig.player->setAcquiring(true);
    QCOMPARE(off.count(), 1);
    QCOMPARE(rig.output->openings, 1);
    QVERIFY(rig.output->played.isEmpty());
    QVERIFY(!rig.player->hasOutput());
}

void TstCuePlayer::failingDeviceTellsOnceAndStops()
{
    Rig rig;
    QSignalSpy off(rig.player.get(), &CuePlayer::cuesOff);
    rig.player->setAcquiring(true);
    rig.feed({50.0});
    QCOMPARE(rig.output->played.size(), 1);
    // Two failures still give one cuesOff. It may arrive later, hence the wait; afterwards samples
    // produce no buffers, and another 50 ms brings no second signal.
    rig.output->fail();
    rig.output->fail();
    QTRY_COMPARE(off.count(), 1);
    rig.feed({60.0, 60.0, 60.0});
    QCOMPARE(rig.output->played.size(), 1);
    QTest::qWait(50);
    QCOMPARE(off.count(), 1);
}

QTEST_MAIN(TstCuePlayer)
#include "tst_cueplayer.moc"
