// AcquisitionSession on the meter simulator (a real pseudo-terminal): the
// bound implant takes the samples, the meter follows the bound implant's
// reference, and the meter's loss and return are told.
#include "acquisition/acquisitionsession.h"
#include "device/reconnector.h"
#include "device/vorna.h"
#include "helpers/metersimulator.h"
#include "model/implant.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 8000;

// The meter's link on the simulator's port, the session over it, and two
// implants to bind. A lost meter is handled as the window's controller does:
// the port closes and the reconnection takes over.
struct Bench
{
    explicit Bench(const QString &port)
    {
        vorna.setCom(port);
        QObject::connect(&session, &AcquisitionSession::meterLost, &session, [this] {
            vorna.openLink(false);
            reconnector.linkLost();
        });
    }

    ~Bench() { session.unbind(); }

    bool open()
    {
        reconnector.setWanted(true);
        return vorna.openLink(true);
    }

    Vorna vorna;
    Reconnector reconnector{vorna, nullptr, 300};
    AcquisitionSession session{vorna, reconnector};
    Implant first;
    Implant second;
};

// The set point the meter was last given, as its log tells it.
QString lastSetPoint(const QString &log)
{
    const QRegularExpression line(QStringLiteral("setpoint (\\d+\\.\\d)"));
    QString last;
    for (auto match = line.globalMatch(log); match.hasNext();)
        last = match.next().captured(1);
    return last;
}

} // namespace

class TestAcquisitionSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void samplesGoToTheBoundImplantOnly_data();
    void samplesGoToTheBoundImplantOnly();
    void theMeterFollowsTheBoundReference_data();
    void theMeterFollowsTheBoundReference();
    void startingACurveClearsAndDatesIt();
    void lossAndReturnAreToldAndTheBindingStays();

private:
    void openBench();

    MeterSimulator meter;
    std::unique_ptr<Bench> bench;
};

void TestAcquisitionSession::initTestCase()
{
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
    qRegisterMetaType<Implant *>();
}

void TestAcquisitionSession::cleanup()
{
    if (QTest::currentTestFailed())
        qDebug().noquote() << "meter log:\n" << meter.log();
    bench.reset();
    meter.stop();
}

// The simulator holds 20 Ncm from the start on; the link is open, acquiring.
void TestAcquisitionSession::openBench()
{
    QVERIFY(meter.start(meter.steadyTorqueArguments()));
    bench = std::make_unique<Bench>(meter.privatePort());
    QVERIFY(bench->open());
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("keepalive")), kTimeoutMs);
    bench->vorna.setAcquiring(true);
}

// Which implant is bound when the samples come: the first, the second after
// a rebinding, or none.
void TestAcquisitionSession::samplesGoToTheBoundImplantOnly_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("the first") << 1;
    QTest::newRow("the second, after the first") << 2;
    QTest::newRow("none, after unbinding") << 0;
}

void TestAcquisitionSession::samplesGoToTheBoundImplantOnly()
{
    QFETCH(int, bound);
    openBench();
    Implant *implants[] = {nullptr, &bench->first, &bench->second};
    bench->session.bind(&bench->first);
    if (bound != 1)
        bench->session.bind(implants[bound]);
    QCOMPARE(bench->session.implant(), implants[bound]);

    // A witness on the same stream from the same moment: the samples that flowed.
    Implant witness;
    QObject::connect(&bench->vorna, &Vorna::newDatum, &witness, &Implant::add);
    QTRY_VERIFY_WITH_TIMEOUT(witness.times.size() >= 5, kTimeoutMs);
    bench->session.unbind();
    const int flowed = witness.times.size();
    // The bound implant has every sample the witness had until the unbinding.
    for (int i : {1, 2}) {
        const bool took = i == bound;
        QCOMPARE(implants[i]->times, took ? witness.times.mid(0, flowed) : QVector<double>());
        QCOMPARE(implants[i]->torques, took ? witness.torques.mid(0, flowed) : QVector<double>());
    }
}

// What happens to the references, the set point the meter holds then, and
// the one its log shows last.
void TestAcquisitionSession::theMeterFollowsTheBoundReference_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("point");
    QTest::newRow("a new implant's") << 0 << 50.0;
    QTest::newRow("the bound one's, stored") << 1 << 35.5;
    QTest::newRow("edited while bound") << 2 << 42.0;
    QTest::newRow("edited after the next was bound") << 3 << 27.5;
    QTest::newRow("edited after unbinding") << 4 << 35.5;
}

void TestAcquisitionSession::theMeterFollowsTheBoundReference()
{
    QFETCH(int, steps);
    QFETCH(double, point);
    openBench();
    Implant &first = bench->first;
    Implant &second = bench->second;
    if (steps > 0)
        first.reference = 35.5;
    second.reference = 27.5;
    bench->session.bind(&first);
    switch (steps) {
    case 2:
        first.setReference(42.0);
        break;
    case 3:
        bench->session.bind(&second);
        first.setReference(30.0);
        break;
    case 4:
        bench->session.unbind();
        first.setReference(30.0);
        break;
    default:
        break;
    }
    QCOMPARE(bench->vorna.point(), point);
    const QString expected = QString::number(point, 'f', 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastSetPoint(meter.log()), expected, kTimeoutMs);
}

void TestAcquisitionSession::startingACurveClearsAndDatesIt()
{
    openBench();
    Implant &implant = bench->first;
    bench->session.bind(&implant);
    QTRY_VERIFY_WITH_TIMEOUT(implant.times.size() >= 3, kTimeoutMs);
    QSignalSpy started(&bench->session, &AcquisitionSession::curveStarted);
    const QDateTime before = QDateTime::currentDateTime();

    bench->session.startCurve();

    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).value<Implant *>(), &implant);
    QVERIFY(implant.times.size() <= 1);
    QVERIFY(!implant.unsaved);
    QVERIFY(implant.dateTime >= before);
    QTRY_VERIFY_WITH_TIMEOUT(implant.times.size() >= 3, kTimeoutMs);
}

void TestAcquisitionSession::lossAndReturnAreToldAndTheBindingStays()
{
    openBench();
    Implant &implant = bench->first;
    bench->session.bind(&implant);
    QTRY_VERIFY_WITH_TIMEOUT(implant.times.size() >= 3, kTimeoutMs);
    QSignalSpy lost(&bench->session, &AcquisitionSession::meterLost);
    QSignalSpy returned(&bench->session, &AcquisitionSession::meterReturned);

    QVERIFY(meter.freeze());
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, kTimeoutMs);
    QVERIFY(!bench->vorna.isOpen());
    const QVector<double> kept = implant.times;
    QCOMPARE(returned.count(), 0);

    QVERIFY(meter.thaw());
    QTRY_COMPARE_WITH_TIMEOUT(returned.count(), 1, 10000);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(bench->session.implant(), &implant);
    QCOMPARE(implant.times.mid(0, kept.size()), kept);
    // The samples go on into the same implant, and the meter has its reference again.
    QTRY_VERIFY_WITH_TIMEOUT(implant.times.size() > kept.size(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(lastSetPoint(meter.log()), QStringLiteral("50.0"), kTimeoutMs);
}

QTEST_MAIN(TestAcquisitionSession)
#include "tst_acquisitionsession.moc"
