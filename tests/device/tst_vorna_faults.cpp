// A misbehaving meter: faster than the poll, silent, gone, talking noise or
// sending values out of range. The link must stay responsive, keep every
// sample it took and warn once.
#include "device/vorna.h"
#include "helpers/metersimulator.h"
#include "vornarig.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>

namespace {
// Frames carry their own sequence number as torque: raw = 1000 × (n + 1).
QByteArray numberedFrame(int n)
{
    return VornaRig::frame(1, 1000 * (n + 1));
}

int frameNumber(const QString &loadEvent)
{
    return int(loadEvent.section(QLatin1Char(' '), 1).toDouble() + 0.5) - 1;
}

// The real link as the program builds it, its samples and warnings recorded;
// a timer on the side tells whether the event loop kept turning.
struct LiveLink
{
    explicit LiveLink(const QString &path)
        : loads(&vorna, &Vorna::loadChanged), warnings(&vorna, &Vorna::warnNotConnected)
    {
        QObject::connect(&vorna, &Vorna::newDatum, [this](double seconds, double ncm) {
            samples << QPointF(seconds, ncm);
            if (warnings.count() > 0)
                ++samplesAfterWarning;
        });
        QObject::connect(&heartbeat, &QTimer::timeout, [this] {
            const qint64 now = sinceStart.elapsed();
            longestStall = qMax(longestStall, now - lastBeat);
            lastBeat = now;
        });
        vorna.setCom(path);
        opened = vorna.openLink(true);
        vorna.flushInput();
        vorna.setAcquiring(true);
        sinceStart.start();
        heartbeat.start(20);
    }

    Vorna vorna;
    QSignalSpy loads;
    QSignalSpy warnings;
    QVector<QPointF> samples;
    int samplesAfterWarning = 0;
    bool opened = false;
    QTimer heartbeat;
    QElapsedTimer sinceStart;
    qint64 lastBeat = 0;
    qint64 longestStall = 0;
};
} // namespace

class TstVornaFaults : public QObject
{
    Q_OBJECT

private slots:
    void backlogStaysBounded();
    void meterFallsSilent();
    void meterProcessKilled();
    void noiseAtLineRate();
    void garbageBetweenFrames();
    void framesFasterThanPolls();
    void outOfRangeValues();
};

// Four frames per 10 ms poll: the poll decodes one, so without a bound the
// readout would fall further behind the meter every second.
void TstVornaFaults::backlogStaysBounded()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    const int framesPerPoll = 4;
    int sent = 0;
    int newestDecoded = -1;
    int largestLag = 0;
    for (int poll = 0; poll < 1000; ++poll) {
        QByteArray bytes;
        for (int i = 0; i < framesPerPoll; ++i)
            bytes += numberedFrame(sent++);
        rig.pollWith(bytes);
        for (const QString &event : rig.events) {
            if (event.startsWith(QLatin1String("load "))) {
                const int n = frameNumber(event);
                QVERIFY(n > newestDecoded);
                newestDecoded = n;
            }
        }
        rig.events.clear();
        largestLag = qMax(largestLag, sent - 1 - newestDecoded);
    }
    QVERIFY2(largestLag <= 80, qPrintable(QString::number(largestLag)));
    // Once the meter stops, what is left is read within a short while, and
    // the newest frame is among it.
    int polls = 0;
    while (newestDecoded < sent - 1 && polls++ < 200) {
        rig.poll();
        for (const QString &event : rig.events)
            newestDecoded = qMax(newestDecoded, frameNumber(event));
        rig.events.clear();
    }
    QCOMPARE(newestDecoded, sent - 1);
    QVERIFY2(polls <= 80, qPrintable(QString::number(polls)));
}

void TstVornaFaults::meterFallsSilent()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.2", "--scenario", "insertion",
                             "--ramp", "5", "--peak", "40", "--fault", "silent-after:3"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    QTRY_COMPARE_WITH_TIMEOUT(link.warnings.count(), 1, 10000);
    const int taken = link.samples.size();
    QVERIFY2(taken > 20, qPrintable(QString::number(taken)));
    QTest::qWait(1500);
    QCOMPARE(link.warnings.count(), 1);
    QCOMPARE(link.samplesAfterWarning, 0);
    QCOMPARE(link.samples.size(), taken);
    QVERIFY2(link.longestStall < 1000, qPrintable(QString::number(link.longestStall)));
}

// The simulator dies: the pseudo-terminal's other end closes under the port.
void TstVornaFaults::meterProcessKilled()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.2", "--scenario", "insertion",
                             "--ramp", "5", "--peak", "40"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    QTRY_VERIFY_WITH_TIMEOUT(link.samples.size() > 30, 6000);
    simulator.kill();
    // Told at once, not only when the silence watch runs out.
    QTRY_COMPARE_WITH_TIMEOUT(link.warnings.count(), 1, 1000);
    const int taken = link.samples.size();
    QTest::qWait(2000);
    QCOMPARE(link.warnings.count(), 1);
    QCOMPARE(link.samples.size(), taken);
    QVERIFY(!link.vorna.isOpen());
    QVERIFY2(link.longestStall < 1000, qPrintable(QString::number(link.longestStall)));
}

// A meter at the wrong speed: nothing but noise at 3840 bytes/s. No frame is
// ever made up from it; the silence watch warns once; the loop keeps turning.
void TstVornaFaults::noiseAtLineRate()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    const int seconds = qEnvironmentVariableIntValue("VORNA_NOISE_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("VORNA_NOISE_SECONDS")
                            : 10;
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.1", "--scenario", "insertion",
                             "--ramp", "30", "--peak", "40", "--fault", "noise-after:3"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    QTRY_COMPARE_WITH_TIMEOUT(link.warnings.count(), 1, 10000);
    const int loads = link.loads.count();
    const int taken = link.samples.size();
    QVERIFY(taken > 0);
    // As the window does on the warning, try again: the noise goes on.
    for (int elapsed = 0; elapsed < seconds * 1000; elapsed += 2000) {
        link.vorna.restartClock();
        QTest::qWait(2000);
    }
    QCOMPARE(link.loads.count(), loads);
    QCOMPARE(link.samples.size(), taken);
    QVERIFY2(link.longestStall < 1000, qPrintable(QString::number(link.longestStall)));
}

// Garbage in front of every frame, about the full line rate in all: every
// frame still gets through.
void TstVornaFaults::garbageBetweenFrames()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.2", "--scenario", "insertion",
                             "--rate", "300", "--ramp", "1.5", "--hold", "0.5", "--peak", "30",
                             "--fault", "garbage"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    QTRY_VERIFY_WITH_TIMEOUT(!link.samples.isEmpty() && link.samples.last().y() == 30.0, 6000);
    QCOMPARE(link.warnings.count(), 0);
    for (const QPointF &sample : qAsConst(link.samples))
        QVERIFY(sample.y() >= 0.0 && sample.y() <= 30.0);
}

// Four hundred frames a second against a poll that decodes a hundred: the
// meter goes silent after 4 s, and the readout must not go on for seconds
// with frames that were queued long ago.
void TstVornaFaults::framesFasterThanPolls()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.1", "--scenario", "insertion",
                             "--rate", "400", "--ramp", "10", "--peak", "40", "--fault",
                             "silent-after:4"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    qint64 lastLoad = 0;
    connect(&link.vorna, &Vorna::loadChanged, [&] { lastLoad = simulator.sinceStart(); });
    QTRY_COMPARE_WITH_TIMEOUT(link.warnings.count(), 1, 10000);
    QVERIFY(link.loads.count() > 100);
    // Silent from 4 s after the simulator's start; decoding stops soon after.
    QVERIFY2(lastLoad < 5000, qPrintable(QString::number(lastLoad)));
    for (int i = 1; i < link.samples.size(); ++i)
        QVERIFY(link.samples.at(i).x() >= link.samples.at(i - 1).x());
}

void TstVornaFaults::outOfRangeValues()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--trigger", "now", "--start-delay", "0.2", "--scenario", "insertion",
                             "--ramp", "1", "--hold", "0.5", "--peak", "25", "--fault",
                             "out-of-range"}));
    QVERIFY(!simulator.port().isEmpty());
    LiveLink link(simulator.port());
    QVERIFY(link.opened);
    QTRY_VERIFY_WITH_TIMEOUT(!link.samples.isEmpty() && link.samples.last().y() == 25.0, 6000);
    bool sawOutOfRange = false;
    for (int i = 0; i < link.loads.count(); ++i) {
        const double load = link.loads.at(i).at(0).toDouble();
        sawOutOfRange |= load == 300.0 || load == -10.0;
    }
    QVERIFY(sawOutOfRange);
    for (const QPointF &sample : qAsConst(link.samples))
        QVERIFY(sample.y() >= 0.0 && sample.y() <= 25.0);
    for (int i = 1; i < link.samples.size(); ++i)
        QVERIFY(link.samples.at(i).x() >= link.samples.at(i - 1).x());
    QCOMPARE(link.warnings.count(), 0);
}

QTEST_GUILESS_MAIN(TstVornaFaults)
#include "tst_vorna_faults.moc"
