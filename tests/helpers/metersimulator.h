#ifndef VORNA_TESTS_HELPERS_METERSIMULATOR_H
#define VORNA_TESTS_HELPERS_METERSIMULATOR_H

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>

// Runs the meter simulator (tools/vorna-meter-sim) on a pseudo-terminal for
// one test and stops it again. The simulator logs every command it receives.
class MeterSimulator
{
public:
    MeterSimulator() = default;
    MeterSimulator(const MeterSimulator &) = delete;
    MeterSimulator &operator=(const MeterSimulator &) = delete;
    ~MeterSimulator() { stop(); }

    // Starts the simulator and waits for the port it serves (its first line).
    bool start(const QString &program, const QStringList &arguments, int timeoutMs = 5000)
    {
        // The simulator appends to its log: a second run must not see the first's.
        QFile::remove(logPath());
        process.setProgram(program);
        process.setArguments(QStringList{QStringLiteral("--log"), logPath()} + arguments);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start();
        if (!process.waitForStarted(timeoutMs))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < timeoutMs &&
               process.state() == QProcess::Running)
            process.waitForReadyRead(50);
        if (!process.canReadLine())
            return false;
        portPath = QString::fromLocal8Bit(process.readLine()).trimmed();
        return !portPath.isEmpty();
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        thaw();
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

    // Freezes the simulator: the port stays open but the meter falls silent.
    bool freeze() { return signalProcess(SIGSTOP); }
    bool thaw() { return signalProcess(SIGCONT); }
    // Kills the simulator outright: the pseudo-terminal's other end closes.
    bool kill()
    {
        const bool killed = signalProcess(SIGKILL);
        process.waitForFinished(2000);
        return killed;
    }

    QString port() const { return portPath; }
    QString logPath() const { return dir.filePath(QStringLiteral("meter.log")); }

    QString log() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // A file in the simulator's own folder, for scripted scenarios.
    QString writeFile(const QString &name, const QByteArray &content) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

private:
    bool signalProcess(int signal)
    {
        const qint64 pid = process.processId();
        return pid > 0 && ::kill(pid_t(pid), signal) == 0;
    }

    QTemporaryDir dir;
    QProcess process;
    QString portPath;
};

#endif
