#ifndef VORNA_TESTS_HELPERS_METERSIMULATOR_H
#define VORNA_TESTS_HELPERS_METERSIMULATOR_H

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the meter simulator (tools/vorna-meter-sim) on a pseudo-terminal for
// one test and stops it again. The simulator logs every command it receives.
class MeterSimulator
{
public:
    MeterSimulator() = default;
    MeterSimulator(const MeterSimulator &) = delete;
    MeterSimulator &operator=(const MeterSimulator &) = delete;
    ~MeterSimulator() { stop(); }

    // False where the simulator is not built (it needs POSIX pseudo-terminals).
    static bool available();

    // Starts the simulator and waits for the port it serves (its first line).
    bool start(const QStringList &arguments, int timeoutMs = 5000);
    // Asks the simulator to end and waits for it; true once it has ended.
    bool stop();
    QProcess::ExitStatus exitStatus() const { return process.exitStatus(); }
    int exitCode() const { return process.exitCode(); }

    // Freezes the simulator: the port stays open but the meter falls silent.
    bool freeze();
    bool thaw();
    // Kills the simulator outright: the pseudo-terminal's other end closes.
    bool kill();

    QString port() const { return portPath; }
    // A link to the port in this simulator's own folder. Windows should open
    // this: a pseudo-terminal's number is reused as soon as it is closed, and
    // a window still retrying a dead simulator's number could otherwise take
    // another test's meter.
    QString privatePort() const { return linkPath; }
    // Milliseconds since the simulator announced its port.
    qint64 sinceStart() const { return started.elapsed(); }
    QString logPath() const { return dir.filePath(QStringLiteral("meter.log")); }
    QString log() const;
    // A file in the simulator's own folder, for scripted scenarios.
    QString writeFile(const QString &name, const QByteArray &content) const;
    // The arguments of a meter that holds 20 Ncm for 20 s from Start on
    // (1000 frames at 50 a second), its script written into this folder.
    QStringList steadyTorqueArguments() const;
    // The arguments of a meter that, from Start on, idles half a second,
    // rises evenly from 5 to 65 Ncm in 3 s (through the default band, 45 to
    // 55 Ncm, and above it), holds 65 Ncm for a second and lets go.
    QStringList risingThroughBandArguments() const;

private:
    bool signalProcess(int signal);

    QTemporaryDir dir;
    QProcess process;
    QString portPath;
    QString linkPath;
    QElapsedTimer started;
};

#endif
