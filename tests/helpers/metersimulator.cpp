/*
 * Drives the meter simulator program for tests. start launches it with a log file and a link path,
 * then waits for its first output line, which names the port. stop, freeze, thaw and kill act on
 * the running process through signals. The script helpers write torque values one per line into
 * the test's folder and return arguments that play them. Without the simulator in the build,
 * available() is false and start fails.
 */
#include "metersimulator.h"

#include <QFile>

#ifdef Q_OS_WIN
// The simulator is a POSIX program: on Windows there is none to stop or kill.
namespace {
// These values only let the code compile; signalProcess sends nothing on Windows.
enum SimulatorSignal { SIGKILL = 9, SIGCONT = 18, SIGSTOP = 19 };
}
#else
#include <signal.h>
#endif

bool MeterSimulator::available()
{
#ifdef VORNA_METER_SIM
    return true;
#else
    return false;
#endif
}

bool MeterSimulator::start(const QStringList &arguments, int timeoutMs)
{
#ifdef VORNA_METER_SIM
    // The simulator appends to its log: a second run must not see the first's.
    QFile::remove(logPath());
    process.setProgram(QStringLiteral(VORNA_METER_SIM));
    QStringList withLink = arguments;
    // A link the test names is kept as given; otherwise one is placed in the folder. Either way
    // linkPath is remembered so that kill can remove it.
    const int given = arguments.indexOf(QStringLiteral("--link"));
    if (given >= 0) {
        linkPath = arguments.value(given + 1);
    } else {
        linkPath = dir.filePath(QStringLiteral("port"));
        withLink << QStringLiteral("--link") << linkPath;
    }
    process.setArguments(QStringList{QStringLiteral("--log"), logPath()} + withLink);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Polls in 50 ms steps until a line arrives, time runs out or the process exits.
    while (!process.canReadLine() && clock.elapsed() < timeoutMs &&
           process.state() == QProcess::Running)
        process.waitForReadyRead(50);
    if (!process.canReadLine())
        return false;
    // The first line is the port path; an empty one counts as failure.
    portPath = QString::fromLocal8Bit(process.readLine()).trimmed();
    started.start();
    return !portPath.isEmpty();
#else
    Q_UNUSED(arguments)
    Q_UNUSED(timeoutMs)
    return false;
#endif
}

bool MeterSimulator::stop()
{
    if (process.state() == QProcess::NotRunning)
        return true;
    // A stopped process would not act on terminate until continued, so it is resumed first. If it
    // has not finished within 5 s it is killed, and false is returned.
    thaw();
    process.terminate();
    if (process.waitForFinished(5000))
        return true;
    process.kill();
    process.waitForFinished(2000);
    return false;
}

bool MeterSimulator::freeze()
{
    return signalProcess(SIGSTOP);
}

bool MeterSimulator::thaw()
{
    return signalProcess(SIGCONT);
}

bool MeterSimulator::kill()
{
    const bool killed = signalProcess(SIGKILL);
    process.waitForFinished(5000);
    // Killed, the simulator cannot remove its link: a meter that is gone is
    // gone from its path too, and the link must not lead to the next
    // pseudo-terminal given that number.
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return killed;
}

QString MeterSimulator::log() const
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString MeterSimulator::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QStringList MeterSimulator::steadyTorqueArguments() const
{
    QByteArray script;
    // A thousand lines of a steady 20.0 Ncm.
    for (int i = 0; i < 1000; ++i)
        script += "20.0\n";
    return {QStringLiteral("--scenario"),
            QStringLiteral("script:") + writeFile(QStringLiteral("steady.txt"), script),
            QStringLiteral("--start-delay"), QStringLiteral("0.1")};
}

QStringList MeterSimulator::risingThroughBandArguments() const
{
    QByteArray script;
    const auto add = [&script](double ncm) { script += QByteArray::number(ncm, 'f', 2) + '\n'; };
    // 25 zeros, then 151 values from 5 to 65 Ncm in 0.4 steps written with two decimals ("5.40"),
    // then 50 lines held at 65, then 25 zeros.
    for (int i = 0; i < 25; ++i)
        add(0.0);
    for (int i = 0; i <= 150; ++i)
        add(5.0 + 60.0 * i / 150);
    for (int i = 0; i < 50; ++i)
        add(65.0);
    for (int i = 0; i < 25; ++i)
        add(0.0);
    return {QStringLiteral("--scenario"),
            QStringLiteral("script:") + writeFile(QStringLiteral("rising.txt"), script),
            QStringLiteral("--start-delay"), QStringLiteral("0.1")};
}

bool MeterSimulator::signalProcess(int signal)
{
#ifdef Q_OS_WIN
    Q_UNUSED(signal)
    return false;
#else
    const qint64 pid = process.processId();
    // Fails when no process was started (pid 0) or the signal cannot be sent.
    return pid > 0 && ::kill(pid_t(pid), signal) == 0;
#endif
}
