#ifndef VORNA_TESTS_HELPERS_PULSESERVER_H
#define VORNA_TESTS_HELPERS_PULSESERVER_H

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A throw-away PulseAudio server for a test: started in a temporary folder
// (its runtime, state and home) with a null sink as its only output and a
// socket of its own, stopped when the object goes. It runs as root and as a
// user alike (as root PulseAudio warns, but serves a per-user style server).
// useInThisProcess() points this process's sound clients at it, and only
// at it; record() starts a parec on the sink's monitor.
//
//     PulseServer pulse;
//     if (!pulse.start())
//         QSKIP(qPrintable(pulse.whyNot()));
class PulseServer
{
public:
    static constexpr int recordRate = 44100;

    PulseServer() = default;
    ~PulseServer();
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    bool start();
    void stop();
    QString whyNot() const { return reason; }
    QString serverAddress() const;
    QString sinkName() const { return QStringLiteral("vorna_cues"); }

    // Sets PULSE_SERVER (and the runtime paths) for this process's clients.
    void useInThisProcess() const;
    // A parec on the sink's monitor writing 16-bit mono samples at
    // recordRate to its standard output, in chunks of about 10 ms; the caller
    // reads them. False with whyNot() when it does not start.
    bool record(QProcess &parec);
    // Runs pactl with the arguments against this server.
    bool pactl(const QStringList &arguments, QString *output = nullptr);

private:
    QTemporaryDir dir;
    QProcess server;
    QString reason;
};

#endif
