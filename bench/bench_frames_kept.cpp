// Share of the meter's torque frames that become samples, in the real window
// against the meter simulator, at 25 and 50 frames per second and with 0 or
// 180000 samples (an hour) already on the implant's curve. One sample per two
// polls at most: at 50 frames per second every frame can be kept only while
// the 10 ms poll stays on time. The meter holds a steady 20 Ncm, so that
// every evaluated frame gives a sample.
//
// Counters: kept_of_sent = samples / (frame rate x seconds acquired),
// kept_of_decoded = samples / torque frames decoded meanwhile, cpu_ms_per_sample
// = the process's CPU time while acquiring per sample (everything runs on the
// GUI thread; the simulator is a process of its own).
#include "bench/benchapplication.h"
#include "bench/processcpu.h"
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr int acquireSeconds = 10;

// Runs the event loop as the program does, sleeping while nothing is due
// (processEvents with a time limit never waits, and its spinning would count
// as the program's CPU time).
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_FramesKept(benchmark::State &state)
{
    const int rate = int(state.range(0));
    const int present = int(state.range(1));
    for (auto _ : state) {
        MeterWindow rig; // the set point and gain have gone out once it is open
        if (!rig.open({"--scenario", "idle", "--idle-offset", "20", "--noise", "0", "--rate",
                       QString::number(rate)})) {
            state.SkipWithError("the window did not connect to the meter simulator");
            break;
        }
        MainWindow &window = *rig.window;
        window.findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText("C");
        window.findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText("L");
        window.findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(1);
        window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
        if (!window.device().isAcquiring()) {
            state.SkipWithError("the acquisition did not start");
            break;
        }
        Graph *shown = window.graphs().at(window.currentIndex());
        AcquisitionFixture::fillBeforeLive(shown->implant(), present);
        shown->redraw();
        int samples = 0;
        int decoded = 0;
        QObject::connect(&window.device(), &Vorna::newDatum, [&] { ++samples; });
        QObject::connect(&window.device(), &Vorna::loadChanged, [&] { ++decoded; });
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = processCpuNs();
        waitMs(acquireSeconds * 1000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double cpuMs = double(processCpuNs() - cpuBefore) / 1e6;
        state.SetIterationTime(seconds);
        state.counters["kept_of_sent_pct"] = 100.0 * samples / (rate * seconds);
        state.counters["kept_of_decoded_pct"] = decoded ? 100.0 * samples / decoded : 0.0;
        state.counters["samples"] = samples;
        state.counters["cpu_ms_per_sample"] = samples ? cpuMs / samples : 0.0;
        window.findChild<QAction *>(QStringLiteral("actionStartStop"))->trigger();
    }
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
    BenchApplication app(argc, argv);
    // The stop question answered Yes, unsaved data discarded at the end.
    ModalScript questions({ModalScript::pressFirstOf({QMessageBox::Yes, QMessageBox::Discard})});
    questions.repeat();
    return app.runBenchmarks();
}
