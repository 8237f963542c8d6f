// The cues heard: the window acquires from the meter simulator an insertion
// that rises through the band and above it, its sound goes through Qt
// Multimedia to a PulseAudio server of this test's own (a null sink), and
// the sink's monitor, recorded with parec, holds the chime and the warning,
// each starting within 150 ms of the sample that crossed its bound.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

#include "helpers/meterwindow.h"
#include "helpers/pulseserver.h"
#include "sound/cueplayer.h"
#include "sound/cuetones.h"
#include "soundui/cuecontrols.h"

#include <cmath>

namespace {

// The amplitude of one frequency in a stretch of samples (Goertzel).
double amplitude(const QVector<double> &samples, int from, int count, double hertz)
{
    const double w = 2.0 * M_PI * hertz / PulseServer::recordRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = from; i < from + count; ++i) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / count;
}

// The first sample from which the frequency sounds, or -1.
int onset(const QVector<double> &samples, double hertz)
{
    constexpr int window = 256;
    constexpr int hop = 32;
    for (int from = 0; from + window <= samples.size(); from += hop)
        if (amplitude(samples, from, window, hertz) > 0.1)
            return from + window / 2;
    return -1;
}

} // namespace

class TstCueSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertionIsHeard();

private:
    void readRecording();
    // When (on the test's clock) the recording's sample was captured.
    double capturedAtMs(int sample) const;

    PulseServer pulse;
    QProcess parec;
    QElapsedTimer clock;
    QByteArray recorded;
    // (bytes recorded so far, the test's clock when they were read)
    QVector<QPair<qint64, double>> arrivals;
};

void TstCueSound::initTestCase()
{
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
    if (!pulse.start())
        QSKIP(qPrintable(pulse.whyNot()));
    pulse.useInThisProcess();
    clock.start();
}

void TstCueSound::readRecording()
{
    recorded += parec.readAllStandardOutput();
    arrivals.append({recorded.size(), clock.nsecsElapsed() / 1e6});
}

double TstCueSound::capturedAtMs(int sample) const
{
    const qint64 byte = 2 * qint64(sample);
    for (const auto &arrival : arrivals)
        if (arrival.first > byte)
            return arrival.second - (arrival.first - byte) / 2.0 * 1000.0 / PulseServer::recordRate;
    return -1.0;
}

void TstCueSound::insertionIsHeard()
{
    MeterWindow rig;
    QVERIFY(rig.open(rig.meter.risingThroughBandArguments()));
    CuePlayer *player = rig.window->findChild<CueControls *>("cueControls")->player();

    connect(&parec, &QProcess::readyReadStandardOutput, this, &TstCueSound::readRecording);
    QVERIFY2(pulse.record(parec), qPrintable(pulse.whyNot()));
    // The monitor delivers from the first chunk on.
    QTRY_VERIFY_WITH_TIMEOUT(recorded.size() > 0, 10000);
    const int recordingStart = recorded.size() / 2;

    // The arrival of the samples that first crossed each bound.
    double enteredBandMs = -1.0;
    double passedBandMs = -1.0;
    connect(&rig.window->device(), &Vorna::newDatum, this, [&](double, double ncm) {
        const Implant *implant = rig.boundImplant();
        const CueRules::Zone zone = CueRules::zoneOf(ncm, implant->reference, implant->tolerance);
        if (zone == CueRules::Zone::InBand && enteredBandMs < 0)
            enteredBandMs = clock.nsecsElapsed() / 1e6;
        if (zone == CueRules::Zone::Above && passedBandMs < 0)
            passedBandMs = clock.nsecsElapsed() / 1e6;
    });
    bool warned = false;
    connect(player, &CuePlayer::cued, this,
            [&warned](CueRules::Cue cue) { warned |= cue == CueRules::Cue::Warning; });

    auto *w = rig.window.get();
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    rig.action("actionStartStop")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(warned, 15000);
    QVERIFY(player->hasOutput());
    // Half a second more of the warning's sound.
    const double warnedAt = clock.nsecsElapsed() / 1e6;
    QTRY_VERIFY_WITH_TIMEOUT(arrivals.last().second > warnedAt + 500.0, 10000);
    parec.kill();
    parec.waitForFinished(5000);
    rig.close();

    QVector<double> samples(recorded.size() / 2);
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(recorded.constData() + 2 * i) / 32767.0;
    samples = samples.mid(recordingStart);

    const int chime = onset(samples, CueTones::tonesOf(CueRules::Cue::Chime).first().frequency);
    const int warning = onset(samples, CueTones::tonesOf(CueRules::Cue::Warning).first().frequency);
    const int tick = onset(samples, CueTones::tonesOf(CueRules::Cue::Tick).first().frequency);
    QVERIFY2(chime >= 0, "no chime on the sink");
    QVERIFY2(warning >= 0, "no warning on the sink");
    QVERIFY2(tick >= 0 && tick < chime, "no ticks before the chime");
    QVERIFY(chime < warning);
    QVERIFY(enteredBandMs > 0 && passedBandMs > 0);

    const double chimeDelay = capturedAtMs(recordingStart + chime) - enteredBandMs;
    const double warningDelay = capturedAtMs(recordingStart + warning) - passedBandMs;
    qInfo("chime %.0f ms, warning %.0f ms after the crossing sample", chimeDelay, warningDelay);
    // A few milliseconds before: the half window of the onset and the
    // recording's own chunking.
    QVERIFY2(chimeDelay > -20.0 && chimeDelay <= 150.0, qPrintable(QString::number(chimeDelay)));
    QVERIFY2(warningDelay > -20.0 && warningDelay <= 150.0,
             qPrintable(QString::number(warningDelay)));
}

QTEST_MAIN(TstCueSound)
#include "tst_cuesound.moc"
