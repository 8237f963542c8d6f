/*
 * Starts and drives a private PulseAudio daemon as a child process for tests. start() writes a
 * startup script that loads a mono null sink at recordRate and a Unix socket in the temporary
 * folder, runs pulseaudio with an environment that points only into that folder, then polls pactl
 * info until the server answers. pactl() and record() reach the daemon through serverAddress(),
 * and record() captures what is played into the sink through its monitor source. stop() ends the
 * daemon, with a terminate first and a kill if needed.
 */
#include "pulseserver.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

PulseServer::~PulseServer()
{
    // stop() returns at once when the daemon never started or has already exited.
    stop();
}

QString PulseServer::serverAddress() const
{
    // The same socket path the script gives module-native-protocol-unix, with the "unix:" prefix a
    // PulseAudio client takes as a server address.
    return QStringLiteral("unix:") + dir.filePath(QStringLiteral("native"));
}

bool PulseServer::start()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    // All three programs are checked before anything is written, so a missing one gives a single
    // reason.
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        reason = QStringLiteral("pulseaudio or pulseaudio-utils is not installed "
                                "(scripts/install-deps installs them)");
        return false;
    }
    if (!dir.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return false;
    }
    QFile config(dir.filePath(QStringLiteral("server.pa")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // set-default-sink makes clients that name no device play into the null sink; auth-anonymous=1
    // lets clients connect without a cookie.
    config.write(QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=1\n"
                                "set-default-sink %1\n"
                                "load-module module-native-protocol-unix socket=%3 "
                                "auth-anonymous=1\n")
                     .arg(sinkName())
                     .arg(recordRate)
                     .arg(dir.filePath(QStringLiteral("native")))
                     .toUtf8());
    config.close();

    // Its own home, runtime and state: nothing of a user's server is touched.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these variables points into the temporary folder, so the daemon uses no existing
    // runtime, configuration or state.
    for (const char *name :
         {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        environment.insert(QLatin1String(name), dir.path());
    // Removed from the daemon's environment so that nothing in it points at another server or the
    // session bus.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(dir.filePath(QStringLiteral("server.log")));
    // -n skips the default script so only server.pa is loaded; --exit-idle-time=-1 and
    // --disallow-exit keep the daemon running with no clients; --daemonize=no keeps it a child of
    // this QProcess so stop() can end it.
    server.start(pulseaudio,
                 {QStringLiteral("-n"), QStringLiteral("-F"), config.fileName(),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--daemonize=no"),
                  QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"),
                  QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr")});
    if (!server.waitForStarted(5000)) {
        reason = QStringLiteral("pulseaudio does not start: ") + server.errorString();
        return false;
    }
    // Polls until pactl info succeeds or the daemon exits; the state check ends the wait early
    // when the daemon dies instead of waiting the full 10 seconds.
    const bool answers = QTest::qWaitFor(
        [this] { return server.state() != QProcess::Running || pactl({QStringLiteral("info")}); },
        10000);
    // The log holds the daemon's merged output, which goes into reason.
    if (!answers || server.state() != QProcess::Running) {
        QFile log(dir.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        reason =
            QStringLiteral("pulseaudio does not answer: ") + QString::fromLocal8Bit(log.readAll());
        // Ends a daemon that runs but does not answer, so nothing is left behind.
        stop();
        return false;
    }
    return true;
}

void PulseServer::stop()
{
    if (server.state() == QProcess::NotRunning)
        return;
    // Terminate first lets the daemon shut down by itself; it is killed only if still running
    // after 5 seconds.
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
}

void PulseServer::useInThisProcess() const
{
    // These are set in this process's environment, so they reach clients that read it after this
    // call.
    qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", dir.path().toLocal8Bit());
    // No autospawned server of the user's instead of this one.
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(dir.filePath(QStringLiteral("client.conf"))));
    QFile client(dir.filePath(QStringLiteral("client.conf")));
    if (client.open(QIODevice::WriteOnly))
        client.write("autospawn = no\n");
}

bool PulseServer::pactl(const QStringList &arguments, QString *output)
{
    QProcess tool;
    tool.start(QStringLiteral("pactl"),
               QStringList{QStringLiteral("--server=") + serverAddress()} + arguments);
    // A timeout or crash gives false with no output; the output is filled even when the exit code
    // is non-zero.
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitCode() == 0;
}

bool PulseServer::record(QProcess &parec)
{
    // A sink's monitor source is its name plus ".monitor", so parec captures what clients play
    // into the null sink; --raw gives bare samples with no file header.
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--server=") + serverAddress(),
                 QStringLiteral("--device=") + sinkName() + QStringLiteral(".monitor"),
                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(recordRate),
                 QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
                 QStringLiteral("--raw")});
    // Only the start is checked; the caller reads the samples and ends parec.
    if (!parec.waitForStarted(5000)) {
        reason = QStringLiteral("parec does not start: ") + parec.errorString();
        return false;
    }
    return true;
}
