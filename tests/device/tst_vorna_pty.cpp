// The meter link over a real pseudo-terminal: this test's own, and the
// meter simulator's with the program's real pauses.
#include "device/serialportlink.h"
#include "device/steadyclock.h"
#include "device/timerpacer.h"
#include "device/vorna.h"
#include "fakeclock.h"
#include "helpers/cpuwait.h"
#include "helpers/metersimulator.h"
#include "vornarig.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Output of the pseudo-terminal's master side, read without blocking.
QByteArray drain(int fd)
{
    QByteArray bytes;
    char chunk[256];
    // Reads until read reports no more data. With O_NONBLOCK on the master, an empty terminal
    // gives -1 instead of blocking, and that ends the loop just as 0 does.
    for (;;) {
        const ssize_t size = read(fd, chunk, sizeof chunk);
        if (size <= 0)
            return bytes;
        bytes.append(chunk, int(size));
    }
}

// The port's failure when a user without rights opens it: a child process
// that drops root's rights and reports through its exit code.
PortFailure openedAsNobody(const QString &port)
{
    // The rights are dropped in a forked child, so the test process keeps root for the rest of the
    // run.
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // setgid must come before setuid, because once the user is dropped the process may no
        // longer change its group. Exit code 100 marks a failed drop.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(100);
        SerialPortLink link;
        link.open(port);
        // _exit skips the parent's exit handlers in the child. The failure travels as the exit
        // status, so its value must fit in 0 to 255.
        _exit(int(link.openFailure()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that did not exit normally, for example one killed by a signal, counts as
    // PortFailure::Other.
    return WIFEXITED(status) ? PortFailure(WEXITSTATUS(status)) : PortFailure::Other;
}

QString hexBytes(const QByteArray &bytes)
{
    // Upper-case bytes separated by spaces, so a failed comparison can be read byte by byte.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Returns, in order, the text after the timestamp on each simulator log line. A log not yet
// written gives an empty list, so QTRY loops simply retry.
QStringList logMeanings(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList meanings;
    // A line is seconds with three decimals, a space and the meaning; other lines are skipped. The
    // pattern is static, so it is built once.
    static const QRegularExpression line(QStringLiteral("^\\d+\\.\\d{3} (.+)$"));
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const auto match = line.match(QString::fromLatin1(raw));
        if (match.hasMatch())
            meanings << match.captured(1);
    }
    return meanings;
}
} // namespace

class TstVornaPty : public QObject
{
    Q_OBJECT

private slots:
    void framesAndCommandsOverPty();
    void simulatorInsertion();
    void simulatorPlaysOncePerStart();
    void simulatorFaults_data();
    void simulatorFaults();
    void commandsDuringAcquisitionLeaveNoHole();
    void openFailureSaysWhy_data();
    void openFailureSaysWhy();
};

void TstVornaPty::framesAndCommandsOverPty()
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    // The test holds the master side and plays the meter, while the port opens the slave by name.
    QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios line{};
    tcgetattr(slave, &line);
    // Raw mode stops the line discipline from translating or buffering bytes, so both sides see
    // exactly what was written.
    cfmakeraw(&line);
    tcsetattr(slave, TCSANOW, &line);
    // Non-blocking, so drain can empty the master without hanging.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    // Real port and pacing, acquisition clock by hand.
    Vorna vorna(std::make_unique<SerialPortLink>(), std::make_unique<TimerPacer>(),
                std::make_unique<FakeClock>());
    QSignalSpy loads(&vorna, &Vorna::loadChanged);
    QSignalSpy batteries(&vorna, &Vorna::battChanged);
    QSignalSpy timeouts(&vorna, &Vorna::toutChanged);
    QSignalSpy warnings(&vorna, &Vorna::warnNotConnected);
    vorna.setCom(QString::fromLatin1(name));
    vorna.setGain(1.25);
    vorna.setPoint(35.5);
    QVERIFY(vorna.openLink(true));

    QByteArray written;
    // drain returns only what is there now, so the bytes build up across QTRY retries until all
    // twelve written on open have come.
    QTRY_VERIFY_WITH_TIMEOUT((written += drain(master)).size() >= 12, 5000);
    QCOMPARE(hexBytes(written), QStringLiteral("FE E2 04 0D FD 63 01 0D FF 55 55 0D"));

    // Leading bytes that make no whole frame come first, followed by a torque frame, a battery
    // frame and a timeout frame.
    const QByteArray frames = QByteArray::fromHex("aa0d1122") + VornaRig::frame(1, 12345) +
                              VornaRig::frame(2, 113) + VornaRig::frame(3, 0);
    QCOMPARE(write(master, frames.constData(), size_t(frames.size())), ssize_t(frames.size()));
    // The timeout frame is the last one, so once it is reported the others have been too.
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 1, 5000);
    QCOMPARE(loads.count(), 1);
    QCOMPARE(loads.at(0).at(0).toDouble(), 12.345);
    QCOMPARE(batteries.at(0).at(0).toInt(), 94);
    QCOMPARE(timeouts.at(0).at(0).toInt(), 300);

    // The adapter goes away: one warning, the port closed, no spinning.
    close(master);
    // Closing the master hangs up the slave, and the port must warn once and close itself.
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 5000);
    QVERIFY(!vorna.isOpen());
    // The wait gives any second warning time to appear.
    QTest::qWait(300);
    QCOMPARE(warnings.count(), 1);
    close(slave);
}

void TstVornaPty::simulatorInsertion()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A path the simulator creates for its device. The link opens through it while the simulator
    // reports a /dev device as its port, and the path is gone once the simulator has stopped.
    const QString linkPath = dir.filePath(QStringLiteral("meter"));
    MeterSimulator simulator;
    const QString logPath = simulator.logPath();
    QVERIFY(
        simulator.start({"--link", linkPath, "--scenario", "insertion", "--peak", "42.5", "--ramp",
                         "0.8", "--hold", "0.3", "--release", "0.3", "--start-delay", "0.1"}));
    QVERIFY(simulator.port().startsWith("/dev/"));

    Vorna vorna;
    QVector<QPointF> samples;
    connect(&vorna, &Vorna::newDatum,
            [&](double seconds, double ncm) { samples << QPointF(seconds, ncm); });
    QSignalSpy batteries(&vorna, &Vorna::battChanged);
    QSignalSpy timeouts(&vorna, &Vorna::toutChanged);
    QSignalSpy warnings(&vorna, &Vorna::warnNotConnected);
    vorna.setCom(linkPath);
    vorna.setGain(1.25);
    vorna.setPoint(35.5);
    QVERIFY(vorna.openLink(true));
    // Opening sends three commands, which the simulator logs as gain and setpoint with the values
    // set above, then keepalive.
    QTRY_VERIFY_WITH_TIMEOUT(logMeanings(logPath).size() >= 3, 5000);
    QCOMPARE(logMeanings(logPath), (QStringList{"gain 1.250", "setpoint 35.5", "keepalive"}));

    // The flush before starting is what the simulator takes as Start, and it begins its insertion
    // after the start delay.
    vorna.flushInput();
    vorna.setAcquiring(true);
    auto peak = [&] {
        double top = 0;
        for (const QPointF &sample : qAsConst(samples))
            top = qMax(top, sample.y());
        return top;
    };
    // Waits until the 42.5 peak has been sampled and the release has brought the torque under 1
    // Ncm.
    QTRY_VERIFY_WITH_TIMEOUT(peak() == 42.5 && samples.last().y() < 1.0, 8000);
    vorna.setAcquiring(false);
    QVERIFY(samples.size() > 20);
    for (int i = 1; i < samples.size(); ++i)
        QVERIFY(samples.at(i).x() >= samples.at(i - 1).x());
    QVERIFY(batteries.count() > 0);
    QCOMPARE(batteries.last().at(0).toInt(), 85);
    QVERIFY(timeouts.count() > 0);
    QCOMPARE(timeouts.last().at(0).toInt(), 180);

    // closeLink leaves three more log entries, the last of them stop. The simulator must then exit
    // cleanly and remove the path.
    vorna.closeLink();
    QVERIFY(!vorna.isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(logMeanings(logPath).size() >= 6, 5000);
    QCOMPARE(logMeanings(logPath).mid(3), (QStringList{"keepalive", "keepalive", "stop"}));
    QCOMPARE(warnings.count(), 0);

    QVERIFY(simulator.stop());
    QCOMPARE(simulator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(linkPath));
}

// The program's Start and its other keep-alives (Stop's, the resend every
// 20 s) are the same bytes; the simulator plays its insertion once per Start
// (the flush of the input before the keep-alive), never on another keep-alive.
void TstVornaPty::simulatorPlaysOncePerStart()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    MeterSimulator simulator;
    QVERIFY(simulator.start({"--scenario", "insertion", "--peak", "30", "--ramp", "0.4", "--hold",
                             "0.3", "--release", "0.2", "--start-delay", "0.1"}));
    Vorna vorna;
    // Insertions seen: the torque passing 10 Ncm, counted again only after
    // it fell back to rest.
    int insertions = 0;
    bool inserting = false;
    connect(&vorna, &Vorna::loadChanged, [&](double ncm) {
        if (!inserting && ncm > 10.0) {
            inserting = true;
            ++insertions;
        } else if (inserting && ncm < 2.0) {
            inserting = false;
        }
    });
    // Counts keep-alives in the simulator's log: the one on open, the Start's, Stop's and each
    // later lone one.
    auto keepAlives = [&] { return simulator.log().count(QLatin1String("keepalive")); };
    vorna.setCom(simulator.privatePort());
    QVERIFY(vorna.openLink(true));
    QTRY_COMPARE_WITH_TIMEOUT(keepAlives(), 1, 5000);

    vorna.flushInput();
    vorna.setAcquiring(true);
    QTRY_VERIFY_WITH_TIMEOUT(insertions == 1 && !inserting, 8000);

    // Stop's keep-alive, then lone ones as the resend sends them.
    vorna.setAcquiring(false);
    // Each pass waits for the count to reach 3, 4 and then 5 before restarting acquisition without
    // a flush, which ends with six; none of these may start an insertion.
    for (int i = 0; i < 3; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(keepAlives(), 3 + i, 5000);
        vorna.setAcquiring(true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(keepAlives(), 6, 5000);
    // Longer than the start delay and a whole insertion.
    QTest::qWait(2000);
    QCOMPARE(insertions, 1);

    // A flush followed by a start is a second Start, and it must give exactly one more insertion.
    vorna.flushInput();
    vorna.setAcquiring(true);
    QTRY_VERIFY_WITH_TIMEOUT(insertions == 2 && !inserting, 8000);
    QTest::qWait(1500);
    QCOMPARE(insertions, 2);
}

void TstVornaPty::simulatorFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("peak");
    QTest::addColumn<bool>("silent");

    // Mixes four faults, yet the samples must still reach the 20 Ncm peak without a warning.
    QTest::newRow("garbage, split, unknown type, out of range")
        << QStringList{"--trigger", "now",     "--start-delay", "0.5",       "--ramp",
                       "0.6",       "--hold",  "0.3",           "--release", "0.3",
                       "--peak",    "20",      "--fault",       "garbage",   "--fault",
                       "split",     "--fault", "unknown-type",  "--fault",   "out-of-range"}
        << 20.0 << false;
    // An idle meter that goes quiet must warn once, after sending some frames.
    QTest::newRow("silent after 0.5 s")
        << QStringList{"--scenario", "idle", "--fault", "silent-after:0.5"} << 0.0 << true;
}

void TstVornaPty::simulatorFaults()
{
    if (!MeterSimulator::available())
        QSKIP("meter simulator not built");
    QFETCH(QStringList, arguments);
    QFETCH(double, peak);
    QFETCH(bool, silent);
    MeterSimulator simulator;
    QVERIFY(simulator.start(arguments));
    const QString path = simulator.port();

    // The link as the program builds it.
    Vorna vorna;
    QVector<double> torques;
    connect(&vorna, &Vorna::newDatum, [&](double, double ncm) { torques << ncm; });
    QSignalSpy loads(&vorna, &Vorna::loadChanged);
    QSignalSpy warnings(&vorna, &Vorna::warnNotConnected);
    vorna.setCom(path);
    QVERIFY(vorna.openLink(true));
    vorna.flushInput();
    vorna.setAcquiring(true);
    if (silent) {
        QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 5000);
        QVERIFY(loads.count() > 0);
    } else {
        // Waits until the peak has been seen with at least ten samples after it, so that late
        // out-of-range values would have had time to show.
        QTRY_VERIFY_WITH_TIMEOUT(
            torques.contains(peak) && torques.indexOf(peak) < torques.size() - 10, 6000);
        // Out-of-range frames must never reach the samples: none above the peak and none below
        // zero.
        QCOMPARE(*std::max_element(torques.begin(), torques.end()), peak);
        QVERIFY(*std::min_element(torques.begin(), torques.end()) >= 0.0);
        QCOMPARE(warnings.count(), 0);
    }
    // The link is closed before the simulator is told to stop.
    vorna.openLink(false);
    QVERIFY(simulator.stop());
    QCOMPARE(simulator.exitCode(), 0);
}

// Constant torque at 50 frames per second: while the zero and keep-alive
// commands go out (900 ms of pauses) the poll goes on, so the sample times
// step on by the frame period and never by a command's pause (100 ms each,
// the bound leaves room for a slow poll).
void TstVornaPty::commandsDuringAcquisitionLeaveNoHole()
{
#ifndef VORNA_METER_SIM
    QSKIP("meter simulator not built");
#else
    MeterSimulator simulator;
    // --noise 0 keeps every sample at exactly 30, and at 50 frames per second a sample is due
    // every 20 ms.
    QVERIFY(simulator.start({"--trigger", "now", "--scenario", "insertion", "--start-delay", "0",
                             "--ramp", "0.1", "--hold", "1000", "--peak", "30", "--noise", "0",
                             "--rate", "50"}));
    const QString path = simulator.port();
    const QString logPath = simulator.logPath();

    Vorna vorna;
    QVector<QPointF> samples;
    QVector<double> cpuWaits;
    connect(&vorna, &Vorna::newDatum, [&](double seconds, double ncm) {
        samples << QPointF(seconds, ncm);
        cpuWaits << cpuWaitMs();
    });
    vorna.setCom(path);
    vorna.setGain(1.0);
    vorna.setPoint(30.0);
    QVERIFY(vorna.openLink(true));
    // The three opening commands must be logged before acquisition starts, so the entries counted
    // later are sendZero's alone.
    QTRY_COMPARE_WITH_TIMEOUT(logMeanings(logPath).size(), 3, 5000);
    vorna.flushInput();
    vorna.setAcquiring(true);
    QTRY_VERIFY_WITH_TIMEOUT(samples.size() > 25, 5000);
    const int before = samples.size();
    vorna.sendZero();
    // sendZero logs a keep-alive, the zero and another keep-alive; the log reaching six entries
    // marks the end of their pauses.
    QTRY_COMPARE_WITH_TIMEOUT(logMeanings(logPath).size(), 6, 5000);
    const int after = samples.size();
    QTRY_VERIFY_WITH_TIMEOUT(samples.size() > after + 25, 5000);
    vorna.setAcquiring(false);
    QCOMPARE(logMeanings(logPath).mid(3, 3), (QStringList{"keepalive", "zero", "keepalive"}));

    // Samples arrived while the commands were on the wire.
    QVERIFY2(after - before > 20, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    // A step counts without the time the thread waited for a CPU on a busy machine.
    double largestStep = 0;
    for (int i = 1; i < samples.size(); ++i) {
        const double stepMs = (samples[i].x() - samples[i - 1].x()) * 1000;
        // A step is the gap between two sample times minus the CPU wait accrued between them, so a
        // 20 ms gap with 5 ms of CPU wait counts as 15.
        largestStep = qMax(largestStep, stepMs - (cpuWaits[i] - cpuWaits[i - 1]));
        QCOMPARE(samples[i].y(), 30.0);
    }
    // 80 ms is below the 100 ms pause of one command, so any pause that held up the poll would
    // fail here.
    QVERIFY2(largestStep < 80, qPrintable(QString::number(largestStep)));

    vorna.closeLink();
    // After closeLink the eighth log entry must be stop.
    QTRY_COMPARE_WITH_TIMEOUT(logMeanings(logPath).value(7), QStringLiteral("stop"), 5000);
    QVERIFY(simulator.stop());
#endif
}

void TstVornaPty::openFailureSaysWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<PortFailure>("failure");
    // Each kind builds a port that fails in its own way; free is an open pseudo-terminal that
    // opens without error.
    QTest::newRow("missing") << "missing" << PortFailure::Missing;
    QTest::newRow("in use") << "in use" << PortFailure::InUse;
    QTest::newRow("refused") << "refused" << PortFailure::Refused;
    QTest::newRow("free") << "free" << PortFailure::None;
}

// The meter's port that does not open says why, on the link and from the
// meter to whoever tells the user.
void TstVornaPty::openFailureSaysWhy()
{
    QFETCH(QString, kind);
    QFETCH(PortFailure, failure);
    QTemporaryDir dir;
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
    QString port = QString::fromLatin1(name);
    SerialPortLink holder;
    if (kind == QLatin1String("missing")) {
        // The path lies in an empty temporary directory and is never created.
        port = dir.filePath(QStringLiteral("ttyUSB7"));
    } else if (kind == QLatin1String("in use")) {
        // Qt's port takes the device's lock file and the terminal for itself.
        QVERIFY(holder.open(port));
    } else if (kind == QLatin1String("refused")) {
        // A plain file with every permission removed, so opening it is refused.
        port = dir.filePath(QStringLiteral("ttyS9"));
        QFile device(port);
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.close();
        QVERIFY(device.setPermissions(QFileDevice::Permissions()));
        // Root may open any device: a user without rights opens it instead.
        if (geteuid() == 0) {
            // The directory is opened to others for reading and traversal, so the unprivileged
            // child can reach the file, whose own permissions stay empty.
            QVERIFY(QFile(dir.path())
                        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                        QFileDevice::ReadOther));
            QCOMPARE(openedAsNobody(port), failure);
            // The root case ends here and closes the terminal it never used.
            close(master);
            close(slave);
            return;
        }
    }

    Vorna vorna(std::make_unique<SerialPortLink>(), std::make_unique<TimerPacer>(),
                std::make_unique<FakeClock>());
    QSignalSpy checked(&vorna, &Vorna::portChecked);
    vorna.setCom(port);
    // openLink succeeds only for a free port. The failure is kept on the meter and emitted once
    // through portChecked, together with the port it concerns.
    QCOMPARE(vorna.openLink(true), failure == PortFailure::None);
    QCOMPARE(vorna.portFailure(), failure);
    QCOMPARE(vorna.checkedCom(), port);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(0).toString(), port);
    QCOMPARE(checked.at(0).at(1).value<PortFailure>(), failure);
    // Closes the link first, then releases the holder and the terminal; the temporary directory
    // goes with dir.
    vorna.openLink(false);
    holder.close();
    close(master);
    close(slave);
}

QTEST_GUILESS_MAIN(TstVornaPty)
#include "tst_vorna_pty.moc"
