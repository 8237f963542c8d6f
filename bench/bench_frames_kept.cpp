// Share of the meter's torque frames that become samples, in the real window
// against the meter simulator, at 25 and 50 frames per second and with 0 or
// 180000 samples (an hour) already on the implant's curve. One sample per two
// polls at most: at 50 frames per second every frame can be kept only while
// the 10 ms poll stays on time. The meter holds a steady 20 Ncm, so that
// every evaluated frame gives a sample.
//
// Counters: kept_of_sent = samples / (frame rate x seconds acquired),
// kept_of_decoded = samples / torque frames decoded meanwhile.
#include "app/settingskeys.h"
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr int acquireSeconds = 10;

void waitMs(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void fill(Graph *graph, int count)
{
    graph->times.reserve(count);
    graph->torques.reserve(count);
    for (int i = 0; i < count; ++i) {
        graph->times.append((i - count) * 0.02); // the hour before the live samples
        graph->torques.append(20.0 + 15.0 * ((i / 250) % 2 ? 1.0 : -1.0) * (i % 250) / 250.0);
    }
    graph->redraw();
}

void BM_FramesKept(benchmark::State &state)
{
    const int rate = int(state.range(0));
    const int present = int(state.range(1));
    QProcess simulator;
    simulator.start(QStringLiteral(VORNA_METER_SIM),
                    {"--scenario", "idle", "--idle-offset", "20", "--noise", "0", "--rate",
                     QString::number(rate)});
    if (!simulator.waitForReadyRead(5000)) {
        state.SkipWithError("the meter simulator did not start");
        return;
    }
    QSettings().setValue(QStringLiteral("qx/com"),
                         QString::fromLatin1(simulator.readLine().trimmed()));

    for (auto _ : state) {
        MainWindow window;
        window.show();
        waitMs(2500); // the set point and gain go out
        window.findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText("C");
        window.findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText("L");
        window.findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(1);
        window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
        if (!window.device().isAcquiring()) {
            state.SkipWithError("the acquisition did not start");
            break;
        }
        fill(window.graphs().at(window.currentIndex()), present);
        int samples = 0;
        int decoded = 0;
        QObject::connect(&window.device(), &Vorna::newDatum, [&] { ++samples; });
        QObject::connect(&window.device(), &Vorna::loadChanged, [&] { ++decoded; });
        QElapsedTimer clock;
        clock.start();
        waitMs(acquireSeconds * 1000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        state.counters["kept_of_sent_pct"] = 100.0 * samples / (rate * seconds);
        state.counters["kept_of_decoded_pct"] = decoded ? 100.0 * samples / decoded : 0.0;
        state.counters["samples"] = samples;
        window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    }
    simulator.terminate();
    simulator.waitForFinished(3000);
}
BENCHMARK(BM_FramesKept)
    ->ArgNames({"fps", "on_curve"})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({25, 180000})
    ->Args({50, 180000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const PrivateSettings settingsStore;
    // The stop question answered Yes, unsaved data discarded at the end.
    ModalScript questions({ModalScript::pressFirstOf({QMessageBox::Yes, QMessageBox::Discard})});
    questions.repeat();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
