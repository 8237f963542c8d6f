// The clinical measures of an insertion against hand-computed curves, the
// verdict at the edges of the band, and the measures of the shown implant as
// its curve grows, is replaced or comes back from a file.
#include "files/acquisitionfile.h"
#include "measures/insertionmeasures.h"
#include "measures/verdict.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "readouts/verdictcolours.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

struct Curve
{
    QVector<double> times;
    QVector<double> torques;
};

// Samples every `step` seconds from 0, one per torque.
Curve everyStep(double step, const QVector<double> &torques)
{
    Curve curve;
    for (int i = 0; i < torques.size(); ++i)
        curve.times.append(i * step);
    curve.torques = torques;
    return curve;
}

QVector<double> ramp(int steps, double perStep)
{
    QVector<double> torques;
    for (int i = 0; i <= steps; ++i)
        torques.append(i * perStep);
    return torques;
}

std::unique_ptr<Implant> freshImplant()
{
    return std::make_unique<Implant>();
}

void feed(Implant *implant, const Curve &curve)
{
    for (int i = 0; i < curve.times.size(); ++i)
        implant->add(curve.times.at(i), curve.torques.at(i));
}

} // namespace

Q_DECLARE_METATYPE(Curve)

class TestMeasures : public QObject
{
    Q_OBJECT

private slots:
    void handComputedCurves_data();
    void handComputedCurves();
    void episodes_data();
    void episodes();
    void fedSampleBySampleGivesTheSameAsTheWholeCurve();
    void timeRunningBackwardsAddsNoArea();
    void verdictAtTheBand_data();
    void verdictAtTheBand();
    void noVerdictWithoutInsertion();
    void shownImplantFollowsItsCurve();
    void shownImplantFollowsReferenceAndReplacedCurves();
    void forgetsADestroyedImplant();
    void reopenedFileGivesTheSameMeasures();
};

void TestMeasures::handComputedCurves_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("finalTorque");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("integral");
    QTest::addColumn<double>("insertionTime");
    QTest::addColumn<double>("timeAbove");

    // 20 Ncm from 0 s to 10 s: 20 x 10 = 200 Ncm·s.
    QTest::newRow("constant 20 Ncm for 10 s") << everyStep(1.0, QVector<double>(11, 20.0)) << 15.0
                                              << 20.0 << 20.0 << 20.0 << 200.0 << 10.0 << 10.0;
    // 0 to 40 Ncm in 10 s: the insertion starts at 4 Ncm (1 s), so the
    // triangle's first second (2 Ncm·s) is left out: 200 - 2; samples 4..40,
    // mean 22; above 30 Ncm from 7.5 s on.
    QTest::newRow("ramp 0 to 40 Ncm in 10 s")
        << everyStep(1.0, ramp(10, 4.0)) << 30.0 << 40.0 << 40.0 << 22.0 << 198.0 << 9.0 << 2.5;
    // Idle noise before and after: the insertion is 3 s to 6 s, 15 + 25 + 35
    // Ncm·s, mean of 10..40; above 35 from 5.5 s to 6 s and down to 40 -> 0.1
    // for 5 / 39.9 s.
    QTest::newRow("idle, insertion, idle")
        << everyStep(1.0, {0.2, 0.1, 0.2, 10, 20, 30, 40, 0.1, 0.2}) << 35.0 << 40.0 << 40.0 << 25.0
        << 75.0 << 3.0 << 0.5 + 5.0 / 39.9;
    // Seated at 40 Ncm, then released to 5 Ncm: the final torque is the
    // seating one, the highest of the last second (1.5 s to 2.5 s). Insertion
    // 0.25 s to 2.5 s: 3.75 + 6.25 + 8.75 + 4 x 10 + 8.125 + 3.75 Ncm·s; mean
    // of 10, 20, 30, 5 x 40, 25, 5; above 35 for 0.125 + 1 + 0.25 / 3 s.
    QTest::newRow("insertion, then release")
        << everyStep(0.25, {0, 10, 20, 30, 40, 40, 40, 40, 40, 25, 5, 0.2}) << 35.0 << 40.0 << 40.0
        << 29.0 << 70.625 << 2.25 << 0.125 + 1.0 + 0.25 / 3;
    // Only the idle meter: nothing was inserted, whatever the noise.
    QTest::newRow("idle only") << everyStep(1.0, {0.1, 0.2, 0.15, 0.2}) << 20.0 << 0.2 << 0.0 << 0.0
                               << 0.0 << 0.0 << 0.0;
    // An idle meter reading below zero (no Zero pressed): insertion 2 s to
    // 3 s; above 20 Ncm for 0.5 s rising and 5 / 25 s falling to 0.
    QTest::newRow("negative idle readings") << everyStep(1.0, {-0.3, -0.2, 15, 25, -0.1}) << 20.0
                                            << 25.0 << 25.0 << 20.0 << 20.0 << 1.0 << 0.7;
    // Three seconds between two insertion samples: two episodes, 1 s to 2 s
    // and 5 s to 6 s, 20 + 25 Ncm·s, mean 90 / 4; final the 30 of the last
    // second; above 25 for 0.5 s and 5 / 30 s.
    QTest::newRow("idle stretch between two episodes")
        << everyStep(1.0, {0, 20, 20, 0.5, 0.5, 20, 30, 0}) << 25.0 << 30.0 << 30.0 << 90.0 / 4
        << 45.0 << 2.0 << 0.5 + 5.0 / 30;
    // A short insertion: its last second holds the peak.
    QTest::newRow("seating after the peak")
        << everyStep(0.5, {0, 30, 45, 35, 0}) << 40.0 << 45.0 << 45.0 << (30.0 + 45 + 35) / 3
        << 0.5 * (37.5 + 40) << 1.0 << 0.5 * (1.0 / 3 + 1.0 / 2);
    QTest::newRow("single sample")
        << everyStep(1.0, {25}) << 20.0 << 25.0 << 25.0 << 25.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("no sample") << Curve() << 20.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // Negative readings do no insertion work: the one insertion sample spans
    // no time, while the line still crosses 5 Ncm on both sides of it.
    QTest::newRow("negative readings")
        << everyStep(1.0, {-5, 10, -5}) << 5.0 << 10.0 << 10.0 << 10.0 << 0.0 << 0.0 << 1.0;
    // The pause leaves the time axis still: no time passes, no area is added.
    QTest::newRow("uneven sampling") << Curve{{0.0, 0.2, 0.2, 1.2}, {0.0, 10.0, 10.0, 30.0}} << 20.0
                                     << 30.0 << 30.0 << 50.0 / 3 << 20.0 << 1.0 << 0.5;
}

void TestMeasures::handComputedCurves()
{
    QFETCH(Curve, curve);
    QFETCH(double, reference);
    const InsertionMeasures m = InsertionMeasures::of(curve.times, curve.torques, reference);
    QCOMPARE(m.sampleCount(), curve.times.size());
    QTEST(m.peak(), "peak");
    QTEST(m.finalTorque(), "finalTorque");
    QTEST(m.meanTorque(), "mean");
    QTEST(m.integral(), "integral");
    QTEST(m.insertionTime(), "insertionTime");
    QTEST(m.timeAboveReference(), "timeAbove");
    QCOMPARE(m.hasInsertion(), m.peak() >= InsertionMeasures::idleThreshold);
}

namespace {

// Samples every 0.1 s from `from`, the torque given by the time.
void appendEvery100ms(Curve *curve, double from, double to, const std::function<double(double)> &at)
{
    const int first = qRound(from * 10);
    const int last = qRound(to * 10);
    for (int i = first; i <= last; ++i) {
        curve->times.append(i / 10.0);
        curve->torques.append(at(i / 10.0));
    }
}

// A plateau of 30 Ncm from 1 s to 11 s, with idle noise around it.
Curve insertionThenRest()
{
    Curve curve;
    appendEvery100ms(&curve, 0.0, 0.9, [](double) { return 0.2; });
    appendEvery100ms(&curve, 1.0, 11.0, [](double) { return 30.0; });
    return curve;
}

} // namespace

// Torque episodes: idle stretches of more than a second between samples at or
// above the idle threshold are left out of the insertion's time, mean and
// integral; shorter ones stay in. Samples every 0.1 s, as hand-computed.
void TestMeasures::episodes_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<int>("episodes");
    QTest::addColumn<double>("insertionTime");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("integral");
    QTest::addColumn<double>("finalTorque");

    const auto idle = [](double) { return 0.3; };
    const auto thirty = [](double) { return 30.0; };
    const auto forty = [](double) { return 40.0; };

    // 30 Ncm from 1 s to 11 s: 10 s, 300 Ncm·s.
    QTest::newRow("one episode") << insertionThenRest() << 1 << 10.0 << 30.0 << 300.0 << 30.0;

    // Insertion, 20 s at rest, re-tightening at 40 Ncm from 31.1 s to 35.1 s:
    // 10 s + 4 s, 300 + 160 Ncm·s, mean over 101 + 41 samples.
    Curve twice = insertionThenRest();
    appendEvery100ms(&twice, 11.1, 31.0, idle);
    appendEvery100ms(&twice, 31.1, 35.1, forty);
    appendEvery100ms(&twice, 35.2, 36.0, idle);
    QTest::newRow("two episodes, 20 s apart")
        << twice << 2 << 14.0 << (101 * 30.0 + 41 * 40.0) / 142 << 460.0 << 40.0;

    // Three idle samples (0.4 s between insertion samples) stay in: 11 s from
    // 1 s to 12 s; the dip's 0.4 s add 2 x 1.515 + 2 x 0.03 Ncm·s.
    Curve dip = insertionThenRest();
    appendEvery100ms(&dip, 11.1, 11.3, idle);
    appendEvery100ms(&dip, 11.4, 12.0, thirty);
    QTest::newRow("idle gap under a second stays in")
        << dip << 1 << 11.0 << (108 * 30.0 + 3 * 0.3) / 111 << 300.0 + 3.03 + 0.06 + 18.0 << 30.0;

    // A second exactly between two insertion samples is not more than a second.
    Curve second = insertionThenRest();
    appendEvery100ms(&second, 11.1, 11.9, idle);
    appendEvery100ms(&second, 12.0, 13.0, thirty);
    QTest::newRow("a gap of exactly a second stays in")
        << second << 1 << 12.0 << (112 * 30.0 + 9 * 0.3) / 121 << 300.0 + 3.03 + 0.24 + 30.0
        << 30.0;

    // Samples missing for 3 s with no idle reading among them: no rest.
    Curve missing;
    appendEvery100ms(&missing, 0.0, 2.0, thirty);
    appendEvery100ms(&missing, 5.0, 6.0, thirty);
    QTest::newRow("missing samples are no rest") << missing << 1 << 6.0 << 30.0 << 180.0 << 30.0;

    // Idle noise only, up to just under the threshold: no episode at all.
    Curve noise;
    appendEvery100ms(&noise, 0.0, 30.0, [](double t) { return t < 15 ? 0.4 : 1.9; });
    QTest::newRow("noise below the threshold") << noise << 0 << 0.0 << 0.0 << 0.0 << 0.0;

    // The final torque is that of the last episode, even when an earlier one
    // went higher: seated at 45 Ncm, then a check at 25 Ncm 5 s later.
    Curve check;
    appendEvery100ms(&check, 0.0, 5.0, [](double) { return 45.0; });
    appendEvery100ms(&check, 5.1, 9.9, idle);
    appendEvery100ms(&check, 10.0, 11.0, [](double) { return 25.0; });
    QTest::newRow("final torque of the last episode")
        << check << 2 << 6.0 << (51 * 45.0 + 11 * 25.0) / 62 << 225.0 + 25.0 << 25.0;
}

void TestMeasures::episodes()
{
    QFETCH(Curve, curve);
    const InsertionMeasures whole = InsertionMeasures::of(curve.times, curve.torques, 35.0);
    InsertionMeasures running(35.0);
    for (int i = 0; i < curve.times.size(); ++i)
        running.add(curve.times.at(i), curve.torques.at(i));
    for (const InsertionMeasures &m : {whole, running}) {
        QTEST(m.episodeCount(), "episodes");
        QTEST(qRound(m.insertionTime() * 1000) / 1000.0, "insertionTime");
        QFETCH(double, mean);
        QFETCH(double, integral);
        QVERIFY2(qAbs(m.meanTorque() - mean) < 1e-9, qPrintable(QString::number(m.meanTorque())));
        QVERIFY2(qAbs(m.integral() - integral) < 1e-6, qPrintable(QString::number(m.integral())));
        QTEST(m.finalTorque(), "finalTorque");
    }
}

void TestMeasures::fedSampleBySampleGivesTheSameAsTheWholeCurve()
{
    const Curve curve = everyStep(0.02, ramp(500, 0.1));
    InsertionMeasures running(25.0);
    for (int i = 0; i < curve.times.size(); ++i)
        running.add(curve.times.at(i), curve.torques.at(i));
    const InsertionMeasures whole = InsertionMeasures::of(curve.times, curve.torques, 25.0);
    QCOMPARE(running.integral(), whole.integral());
    QCOMPARE(running.timeAboveReference(), whole.timeAboveReference());
    QCOMPARE(running.meanTorque(), whole.meanTorque());
    // 0 to 50 Ncm in 10 s.
    QCOMPARE(qRound(running.integral() * 1000), 249600); // from 2 Ncm at 0.4 s
    QCOMPARE(qRound(running.timeAboveReference() * 1000), 5000);
}

void TestMeasures::timeRunningBackwardsAddsNoArea()
{
    const InsertionMeasures m = InsertionMeasures::of({0, 2, 1, 3}, {10, 10, 10, 10}, 0.0);
    // 0 -> 2 and 1 -> 3; the step back from 2 to 1 counts nothing.
    QCOMPARE(m.integral(), 40.0);
    QCOMPARE(m.insertionTime(), 3.0);
}

void TestMeasures::verdictAtTheBand_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("verdict");

    QTest::newRow("on the lower bound") << 45.0 << 50.0 << 5.0 << int(Verdict::InRange);
    QTest::newRow("on the upper bound") << 55.0 << 50.0 << 5.0 << int(Verdict::InRange);
    QTest::newRow("just under") << 44.9 << 50.0 << 5.0 << int(Verdict::Under);
    QTest::newRow("just over") << 55.1 << 50.0 << 5.0 << int(Verdict::Over);
    QTest::newRow("on the reference") << 50.0 << 50.0 << 5.0 << int(Verdict::InRange);
    // 35.5 + 0.1 is not 35.6 in binary: still on the bound.
    QTest::newRow("upper bound with decimals") << 35.6 << 35.5 << 0.1 << int(Verdict::InRange);
    QTest::newRow("lower bound with decimals") << 35.4 << 35.5 << 0.1 << int(Verdict::InRange);
    QTest::newRow("zero tolerance, equal") << 35.0 << 35.0 << 0.0 << int(Verdict::InRange);
    QTest::newRow("zero tolerance, above") << 35.1 << 35.0 << 0.0 << int(Verdict::Over);
    QTest::newRow("band below zero") << 3.0 << 5.0 << 10.0 << int(Verdict::InRange);
    // A peak in the idle noise has no verdict, even in a band that holds it.
    QTest::newRow("peak under the idle threshold") << 1.9 << 1.0 << 5.0 << int(Verdict::None);
    QTest::newRow("peak on the idle threshold") << 2.0 << 1.0 << 5.0 << int(Verdict::InRange);
}

void TestMeasures::verdictAtTheBand()
{
    QFETCH(double, peak);
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    QFETCH(int, verdict);
    QCOMPARE(int(Verdict::of(true, peak, reference, tolerance)), verdict);
}

void TestMeasures::noVerdictWithoutInsertion()
{
    QCOMPARE(Verdict::of(false, 0.0, 50.0, 5.0), Verdict::None);
    QVERIFY(Verdict::text(Verdict::None).isEmpty());
    for (auto kind : {Verdict::Under, Verdict::InRange, Verdict::Over}) {
        QVERIFY(!Verdict::text(kind).isEmpty());
        QVERIFY(VerdictColours::colour(kind) != VerdictColours::colour(Verdict::None));
    }
    QVERIFY(VerdictColours::colour(Verdict::Under) != VerdictColours::colour(Verdict::Over));

    auto implant = freshImplant();
    implant->clearData(); // the single sample (0, 0)
    ImplantMeasures shown;
    shown.setImplant(implant.get());
    QCOMPARE(shown.verdict(), Verdict::None);
}

void TestMeasures::shownImplantFollowsItsCurve()
{
    auto implant = freshImplant();
    implant->clearData();
    ImplantMeasures shown;
    QSignalSpy changes(&shown, &ImplantMeasures::changed);
    shown.setImplant(implant.get());

    for (int i = 1; i <= 10; ++i)
        implant->add(i, 20.0);
    QCOMPARE(changes.count(), 1 + 10);
    QCOMPARE(shown.measures().sampleCount(), 11);
    // (0, 0) then 20 Ncm from 1 s to 10 s: the insertion's 9 x 20.
    QCOMPARE(shown.measures().integral(), 180.0);
    QCOMPARE(shown.verdict(), Verdict::Under);

    implant->clearData();
    QCOMPARE(shown.measures().sampleCount(), 1);
    QCOMPARE(shown.measures().integral(), 0.0);
    QCOMPARE(shown.verdict(), Verdict::None);
}

void TestMeasures::shownImplantFollowsReferenceAndReplacedCurves()
{
    auto implant = freshImplant();
    implant->clearData();
    feed(implant.get(), everyStep(1.0, ramp(10, 4.0)));
    ImplantMeasures shown;
    shown.setImplant(implant.get());
    QCOMPARE(shown.measures().timeAboveReference(), 0.0); // reference 50

    implant->setReference(30.0);
    QCOMPARE(shown.measures().timeAboveReference(), 2.5);
    implant->setTolerance(10.0);
    QCOMPARE(shown.verdict(), Verdict::InRange);

    // Samples replaced behind its back (as a reader does) with as many samples.
    implant->torques.fill(3.0);
    shown.update();
    QCOMPARE(shown.measures().finalTorque(), 3.0);
    QCOMPARE(shown.measures().integral(), 30.0);
    // Then only idle noise: nothing inserted, no verdict.
    implant->torques.fill(0.2);
    implant->peak = 0.2;
    shown.update();
    QVERIFY(!shown.measures().hasInsertion());
    QCOMPARE(shown.verdict(), Verdict::None);
}

void TestMeasures::forgetsADestroyedImplant()
{
    ImplantMeasures shown;
    {
        auto implant = freshImplant();
        implant->clearData();
        implant->add(1.0, 30.0);
        shown.setImplant(implant.get());
        QVERIFY(shown.measures().hasInsertion());
    }
    shown.update();
    QVERIFY(!shown.implant());
    QVERIFY(!shown.measures().hasInsertion());
    QCOMPARE(shown.verdict(), Verdict::None);
}

void TestMeasures::reopenedFileGivesTheSameMeasures()
{
    Acquisition session;
    Implant *implant = session.append();
    implant->clearData();
    implant->setReference(32.5);
    implant->setTolerance(2.5);
    feed(implant, everyStep(0.04, ramp(300, 0.117)));
    feed(implant, Curve{{12.1, 12.2, 12.3}, {0.0, 0.0, 0.0}});
    const InsertionMeasures before = implant->measures();

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("session.csv"));
    QString error;
    QVERIFY2(AcquisitionFile::save(name, session, &error), qPrintable(error));

    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    auto reopened = freshImplant();
    QString doctor, patient;
    QVERIFY(AcquisitionFile::readHeader(in, &doctor, &patient));
    QVERIFY(AcquisitionFile::readBlocks(in, reopened.get(), [] { return nullptr; }));

    ImplantMeasures shown;
    shown.setImplant(reopened.get());
    const InsertionMeasures &after = shown.measures();
    QCOMPARE(after.sampleCount(), before.sampleCount());
    // The file keeps six significant digits.
    QVERIFY(qAbs(after.finalTorque() - before.finalTorque()) < 1e-4);
    QVERIFY(qAbs(after.meanTorque() - before.meanTorque()) < 1e-4);
    QVERIFY(qAbs(after.integral() - before.integral()) < 1e-3);
    QVERIFY(qAbs(after.insertionTime() - before.insertionTime()) < 1e-6);
    QVERIFY(qAbs(after.timeAboveReference() - before.timeAboveReference()) < 1e-3);
    QCOMPARE(shown.verdict(), implant->verdict(before));
    QCOMPARE(shown.verdict(), Verdict::Over);
}

QTEST_MAIN(TestMeasures)
#include "tst_measures.moc"
