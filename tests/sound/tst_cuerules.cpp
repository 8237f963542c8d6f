// The cue rules as a table: a run of samples (time, torque) against a band
// gives a run of cues. The zones are the verdict's, so a cue and the colour
// of the same torque never disagree.
#include <QtTest>

#include "measures/insertionmeasures.h"
#include "measures/verdict.h"
#include "sound/cuerules.h"

using Cue = CueRules::Cue;
using Run = CueRules::Run;

namespace {

// One reading, on the run's own clock and in the band's torque unit.
struct Sample
{
    double seconds;
    double torque;
};

// A string of cue letters, one per sample: . none, t tick, c chime, w warning.
QString letters(CueRules &rules, const QVector<Sample> &samples, double reference, double tolerance)
{
    QString out;
    for (const Sample &sample : samples) {
        // Feeds the samples in order to the same rules object, so each letter depends on the ones
        // before it. For example, a torque held below the bound ticks again only once its interval
        // has passed.
        switch (rules.onSample(sample.seconds, sample.torque, reference, tolerance)) {
        case Cue::None:
            out += QLatin1Char('.');
            break;
        case Cue::Tick:
            out += QLatin1Char('t');
            break;
        case Cue::Chime:
            out += QLatin1Char('c');
            break;
        case Cue::Warning:
            out += QLatin1Char('w');
            break;
        }
    }
    return out;
}

// Samples 0.1 s apart from 0.1 s on.
QVector<Sample> every100ms(std::initializer_list<double> torques)
{
    QVector<Sample> samples;
    double seconds = 0.0;
    // Incrementing inside the append makes the first sample 0.1 s rather than 0.
    for (double torque : torques)
        samples.append({seconds += 0.1, torque});
    return samples;
}

} // namespace

// Lets these types serve as table columns in cues_data.
Q_DECLARE_METATYPE(QVector<Sample>)
Q_DECLARE_METATYPE(CueRules::Run)

class TstCueRules : public QObject
{
    Q_OBJECT

private slots:
    void cues_data();
    void cues();
    void zonesFollowTheVerdict_data();
    void zonesFollowTheVerdict();
    void rateRisesWithTorque();
    void aNewRunForgets();
};

void TstCueRules::cues_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QVector<Sample>>("samples");
    QTest::addColumn<QString>("expected");

    // Band 45..55; ticks from 31.5 (70 % of 45).
    QTest::newRow("below the approach: quiet")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({5, 10, 20, 31.4}) << "....";
    QTest::newRow("approach ticks, then one chime in the band")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({31.5, 32, 33, 34, 35, 36, 45, 48, 50, 52})
        << "t....tc...";
    // At 44, just under the lower bound, ticks come every 0.2 s, faster than in the row above.
    QTest::newRow("ticks quicken near the lower bound")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({44, 44, 44, 44, 44, 44}) << "t.t.t.";
    QTest::newRow("warning at once above, repeated while above")
        << Run::Acquiring << 50.0 << 5.0
        << every100ms({50, 55.1, 55.1, 55.1, 55.1, 55.1, 55.1, 55.1}) << "cw....w.";
    QTest::newRow("far above: the warning repeats faster")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({70, 70, 70, 70, 70, 70, 70}) << "w.w.w.w";
    QTest::newRow("a bound itself is in the band")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({45.0, 55.0, 55.0}) << "c..";
    QTest::newRow("back from above: a chime once the gap has passed")
        << Run::Acquiring << 50.0 << 5.0
        << QVector<Sample>{{0.1, 50}, {0.2, 60}, {0.3, 50}, {1.5, 60}, {1.6, 52}} << "cw.wc";
    QTest::newRow("wavering on the bound chimes once")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({44.9, 45.0, 44.9, 45.0, 44.9, 45.0})
        << "tct.t.";
    QTest::newRow("idle between episodes starts afresh")
        << Run::Acquiring << 50.0 << 5.0 << every100ms({50, 1.5, 50}) << "c.c";
    QTest::newRow("idle readings never cue, whatever the band")
        << Run::Acquiring << 2.0 << 1.0 << every100ms({0.5, 1.0, 1.9, -3}) << "....";
    QTest::newRow("no band set: no cue")
        << Run::Acquiring << 0.0 << 0.0 << every100ms({10, 30, 60}) << "...";
    QTest::newRow("paused: none") << Run::Paused << 50.0 << 5.0 << every100ms({35, 50, 60})
                                  << "...";
    QTest::newRow("stopped: none")
        << Run::Stopped << 50.0 << 5.0 << every100ms({35, 50, 60}) << "...";
    QTest::newRow("a narrow band from a low reference")
        << Run::Acquiring << 10.0 << 0.0 << every100ms({6.9, 7.1, 10.0, 10.1}) << ".tcw";
}

void TstCueRules::cues()
{
    QFETCH(Run, run);
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    QFETCH(QVector<Sample>, samples);
    QFETCH(QString, expected);
    CueRules rules;
    rules.setRun(run);
    QCOMPARE(letters(rules, samples, reference, tolerance), expected);
}

void TstCueRules::zonesFollowTheVerdict_data()
{
    QTest::addColumn<double>("torque");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("idle") << 1.9 << 50.0 << 5.0;
    QTest::newRow("under") << 30.0 << 50.0 << 5.0;
    QTest::newRow("lower bound") << 45.0 << 50.0 << 5.0;
    // 35.5 - 0.1 is not exactly 35.4 in binary, so these rows check that both sides compute the
    // bound the same way.
    QTest::newRow("lower bound in binary") << 35.4 << 35.5 << 0.1;
    QTest::newRow("upper bound") << 55.0 << 50.0 << 5.0;
    QTest::newRow("over") << 55.1 << 50.0 << 5.0;
    QTest::newRow("upper bound in binary") << 35.6 << 35.5 << 0.1;
}

// Every zone is the verdict of the same torque taken as a peak.
void TstCueRules::zonesFollowTheVerdict()
{
    QFETCH(double, torque);
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    const Verdict::Kind verdict = Verdict::of(true, torque, reference, tolerance);
    const CueRules::Zone zone = CueRules::zoneOf(torque, reference, tolerance);
    switch (verdict) {
    case Verdict::None:
        QCOMPARE(zone, CueRules::Zone::Quiet);
        break;
    case Verdict::Under:
        // Under maps to two zones, split at the approach threshold.
        QVERIFY(zone == CueRules::Zone::Quiet || zone == CueRules::Zone::Approaching);
        break;
    case Verdict::InRange:
        QCOMPARE(zone, CueRules::Zone::InBand);
        break;
    case Verdict::Over:
        QCOMPARE(zone, CueRules::Zone::Above);
        break;
    }
}

void TstCueRules::rateRisesWithTorque()
{
    // The tick interval runs from slowestTick at the approach threshold to fastestTick at the
    // lower bound. The warning interval runs from slowestWarning at the upper bound to
    // fastestWarning far above it.
    QCOMPARE(CueRules::tickInterval(31.5, 45.0), CueRules::slowestTick);
    QVERIFY(CueRules::tickInterval(40.0, 45.0) < CueRules::tickInterval(35.0, 45.0));
    QCOMPARE(CueRules::tickInterval(45.0, 45.0), CueRules::fastestTick);
    QCOMPARE(CueRules::warningInterval(55.0, 50.0, 5.0), CueRules::slowestWarning);
    QVERIFY(CueRules::warningInterval(58.0, 50.0, 5.0) <
            CueRules::warningInterval(56.0, 50.0, 5.0));
    QCOMPARE(CueRules::warningInterval(80.0, 50.0, 5.0), CueRules::fastestWarning);
}

// A new start (its clock from zero again) cues at once, as the first did.
void TstCueRules::aNewRunForgets()
{
    CueRules rules;
    rules.setRun(Run::Acquiring);
    QCOMPARE(rules.onSample(5.0, 50.0, 50.0, 5.0), Cue::Chime);
    rules.setRun(Run::Paused);
    rules.setRun(Run::Acquiring);
    // A pause followed by a restart cues at once, although only 0.1 s has passed since the last
    // chime.
    QCOMPARE(rules.onSample(5.1, 50.0, 50.0, 5.0), Cue::Chime);
    rules.setRun(Run::Stopped);
    rules.setRun(Run::Acquiring);
    // After a stop the clock restarts at 0.1, earlier than the 5.1 before it, and the warning
    // still comes at once.
    QCOMPARE(rules.onSample(0.1, 60.0, 50.0, 5.0), Cue::Warning);
}

// Builds no application object, since the rules need none.
QTEST_APPLESS_MAIN(TstCueRules)
#include "tst_cuerules.moc"
