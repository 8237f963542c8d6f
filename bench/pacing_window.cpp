// Meter commands in the real window, against the meter simulator at 50 torque
// frames per second of constant torque:
//  - an acquisition spanning several keep-alives: the largest step between
//    consecutive sample times, and the largest gap between their arrivals;
//  - a change of the reference torque (gain, set-point and keep-alive go
//    out): the longest stall of the event loop while they are written;
//  - the window's close: the stop command reaches the meter;
//  - every byte the meter received, with its spacing, grouped into commands,
//    so that runs of two versions of the program can be compared.
// On a shared machine the GUI thread also waits for a CPU; each figure is
// given as measured and without that wait (the thread's run-queue delay from
// /proc/thread-self/schedstat), which leaves what the program itself caused.
//
// Usage: pacing_window [--seconds N] [--bytes]
//   --seconds  length of the acquisition (default 65: three keep-alives)
//   --bytes    print every command with its byte spacing
#include "bench/benchapplication.h"
#include "graph/graph.h"
#include "helpers/cpuwait.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "store/settingskeys.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {
struct Options
{
    int seconds = 65;
    bool bytes = false;
};

Options parse(const QStringList &args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--bytes"))
            options.bytes = true;
        else if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            options.seconds = args[++i].toInt();
    }
    return options;
}

// Longest time between two turns of the event loop, seen by a 1 ms timer.
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 waited = cpuWaitNs();
            m_longest = std::max(m_longest, now - m_last);
            m_longestOwn = std::max(m_longestOwn, now - m_last - (waited - m_lastWaited));
            m_last = now;
            m_lastWaited = waited;
        });
    }
    void restart()
    {
        m_clock.start();
        m_last = 0;
        m_lastWaited = cpuWaitNs();
        m_longest = 0;
        m_longestOwn = 0;
        m_timer.start();
    }
    QString longest() const
    {
        return QStringLiteral("%1 ms (%2 ms without CPU wait)")
            .arg(double(m_longest) / 1e6, 6, 'f', 1)
            .arg(double(m_longestOwn) / 1e6, 0, 'f', 1);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastWaited = 0;
    qint64 m_longest = 0;
    qint64 m_longestOwn = 0;
};

void runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool runUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

struct Byte
{
    double at;
    int value;
};

struct Command
{
    QVector<Byte> bytes;
    QString name() const
    {
        switch (bytes.first().value) {
        case 0xFF:
            return QStringLiteral("keep-alive");
        case 0xFE:
            return QStringLiteral("gain");
        case 0xFD:
            return QStringLiteral("set-point");
        case 0xFC:
            return QStringLiteral("zero");
        case 0xFB:
            return QStringLiteral("stop");
        default:
            return QStringLiteral("?");
        }
    }
    int bytePauseMs() const { return bytes.first().value == 0xFF ? 25 : 100; }
};

QVector<Command> commandsIn(const QString &byteLog)
{
    QVector<Command> commands;
    Command current;
    for (const QString &line : byteLog.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 2)
            continue;
        current.bytes.append({parts[0].toDouble(), parts[1].toInt(nullptr, 16)});
        if (current.bytes.size() == 4) {
            commands.append(current);
            current.bytes.clear();
        }
    }
    return commands;
}

struct Spread
{
    double least = 1e9;
    double most = -1e9;
    int count = 0;
    void add(double value)
    {
        least = std::min(least, value);
        most = std::max(most, value);
        ++count;
    }
};

// Spacing of every command's bytes, and of each command after the one before
// it when it follows closely (it waited for the pauses after that one).
void reportCommands(const QVector<Command> &commands, bool everyByte)
{
    std::map<QString, Spread> bytePauses;
    std::map<QString, Spread> afterPrevious;
    int wellFormed = 0;
    for (int i = 0; i < commands.size(); ++i) {
        const Command &command = commands[i];
        const bool whole =
            command.bytes.last().value == 0x0D && command.bytes.first().value >= 0xFB;
        wellFormed += whole ? 1 : 0;
        QString line = QStringLiteral("%1 %2:")
                           .arg(command.bytes.first().at, 10, 'f', 3)
                           .arg(command.name(), -10);
        for (const Byte &byte : command.bytes)
            line += QStringLiteral(" %1").arg(byte.value, 2, 16, QLatin1Char('0')).toUpper();
        line += QStringLiteral("  bytes +");
        for (int b = 1; b < command.bytes.size(); ++b) {
            const double gap = (command.bytes[b].at - command.bytes[b - 1].at) * 1000;
            bytePauses[command.name()].add(gap - command.bytePauseMs());
            line += QStringLiteral("%1 ").arg(gap, 0, 'f', 1);
        }
        if (i > 0) {
            const Command &previous = commands[i - 1];
            const double gap = (command.bytes.first().at - previous.bytes.last().at) * 1000;
            if (gap < previous.bytePauseMs() + 200 + 150) {
                afterPrevious[previous.name()].add(gap - previous.bytePauseMs() - 200);
                line += QStringLiteral(" after %1 +%2").arg(previous.name()).arg(gap, 0, 'f', 1);
            }
        }
        if (everyByte)
            std::printf("  %s\n", qPrintable(line));
    }
    std::printf("commands received          %8d, %d whole (4 bytes, FB..FF ... 0D)\n",
                int(commands.size()), wellFormed);
    for (const auto &entry : bytePauses)
        std::printf("  %-10s byte pauses  nominal %3d ms, measured %+6.1f .. %+6.1f ms (%d)\n",
                    qPrintable(entry.first), entry.first == QLatin1String("keep-alive") ? 25 : 100,
                    entry.second.least, entry.second.most, entry.second.count);
    for (const auto &entry : afterPrevious)
        std::printf(
            "  after %-10s next command nominal +%d ms, measured %+6.1f .. %+6.1f ms (%d)\n",
            qPrintable(entry.first), entry.first == QLatin1String("keep-alive") ? 225 : 300,
            entry.second.least, entry.second.most, entry.second.count);
}
} // namespace

int main(int argc, char **argv)
{
    const BenchApplication app(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    QTemporaryDir dir;
    const PrivateSettings settingsStore;

    const QString byteLog = dir.filePath(QStringLiteral("bytes.log"));
    MeterSimulator meter;
    if (!meter.start({"--trigger", "now", "--scenario", "insertion", "--start-delay", "0", "--ramp",
                      "0.2", "--hold", "100000", "--peak", "30", "--noise", "0", "--rate", "50",
                      "--byte-log", byteLog})) {
        std::fprintf(stderr, "meter simulator did not start\n");
        return 2;
    }
    const QString commandLog = meter.logPath();
    const QString port = meter.port();
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(SettingsKeys::MeterGroup));
        settings.setValue(QLatin1String(SettingsKeys::Com), port);
    }
    // The stop question answered Yes, unsaved data discarded at the end.
    ModalScript questions({ModalScript::pressFirstOf({QMessageBox::Yes, QMessageBox::Discard})});
    questions.repeat();
    StallWatch stalls;

    std::printf("Meter commands in the window, simulator at 50 frames/s, constant torque\n");
    MainWindow window;
    window.show();
    const auto commandsLogged = [&] { return readAll(commandLog).count(QLatin1Char('\n')); };
    if (!window.device().isOpen() || !runUntil([&] { return commandsLogged() >= 3; }, 5000)) {
        std::fprintf(stderr, "the window did not connect to %s\n", qPrintable(port));
        return 1;
    }
    runFor(500);

    // Reference change: the set point and gain go out with a keep-alive.
    stalls.restart();
    runFor(500);
    const QString idleStall = stalls.longest();
    auto *reference = window.findChild<QDoubleSpinBox *>(QStringLiteral("limitSpinbox"));
    const int before = commandsLogged();
    stalls.restart();
    reference->setValue(reference->value() == 42.0 ? 41.0 : 42.0);
    QElapsedTimer sequence;
    sequence.start();
    runUntil([&] { return commandsLogged() >= before + 3; }, 5000);
    const double sequenceMs = double(sequence.elapsed());
    runFor(300);
    const QString referenceStall = stalls.longest();
    std::printf("event loop, idle           longest stall %s\n", qPrintable(idleStall));
    std::printf("reference change           longest stall %s\n"
                "                           while the 3 commands go out (%.0f ms until the "
                "meter had them)\n",
                qPrintable(referenceStall), sequenceMs);

    // An acquisition spanning several keep-alives.
    window.findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText("PACE-1");
    window.findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText("L1");
    window.findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(1);
    QVector<double> times;
    QVector<qint64> waits;
    QObject::connect(&window.device(), &Vorna::newDatum, [&](double seconds, double) {
        times << seconds;
        waits << cpuWaitNs();
    });
    const int keepAlivesBefore = readAll(commandLog).count(QLatin1String("keepalive"));
    stalls.restart();
    window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    if (!window.device().isAcquiring()) {
        std::fprintf(stderr, "the acquisition did not start\n");
        return 1;
    }
    runFor(options.seconds * 1000);
    const QString acquisitionStall = stalls.longest();
    window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    runFor(500);
    const int keepAlives = readAll(commandLog).count(QLatin1String("keepalive")) - keepAlivesBefore;

    double largestStep = 0;
    double largestOwnStep = 0;
    int stepsOver40 = 0;
    int ownStepsOver40 = 0;
    for (int i = 1; i < times.size(); ++i) {
        const double step = (times[i] - times[i - 1]) * 1000;
        const double ownStep = step - double(waits[i] - waits[i - 1]) / 1e6;
        largestStep = std::max(largestStep, step);
        largestOwnStep = std::max(largestOwnStep, ownStep);
        stepsOver40 += step > 40.0 ? 1 : 0;
        ownStepsOver40 += ownStep > 40.0 ? 1 : 0;
    }
    std::printf("acquisition                %8.1f s, %d samples, %d keep-alives at the meter\n",
                times.isEmpty() ? 0.0 : times.last(), int(times.size()), keepAlives);
    std::printf("  largest sample time step %8.1f ms, %d steps over 40 ms\n", largestStep,
                stepsOver40);
    std::printf("    without CPU wait       %8.1f ms, %d steps over 40 ms\n", largestOwnStep,
                ownStepsOver40);
    std::printf("  longest event-loop stall %s\n", qPrintable(acquisitionStall));

    // The window's close puts the stop command on the wire before the port closes.
    QElapsedTimer closing;
    closing.start();
    window.close();
    const qint64 closeMs = closing.elapsed();
    const bool stopped = runUntil(
        [&] { return readAll(commandLog).trimmed().endsWith(QLatin1String("stop")); }, 3000);
    std::printf("window close               %8lld ms, stop command %s\n",
                static_cast<long long>(closeMs), stopped ? "received" : "NOT received");

    meter.stop();
    reportCommands(commandsIn(readAll(byteLog)), options.bytes);
    return stopped && !times.isEmpty() ? 0 : 1;
}
