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
// GUI thread; the simulator is a process of its own), paints_per_sample =
// widget paint events per sample, relayouts_per_sample = the window's layout
// recomputed per sample, longest_gap_ms = the longest wait between two samples
// (a stall of the GUI thread shows here). With VORNA_BENCH_PAINTS set, the
// paints are listed by widget class on stderr.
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
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {
constexpr int acquireSeconds = 10;

// Counts the paint events of every widget and the layout requests that reach
// the window while it is installed.
class RepaintCounter : public QObject
{
public:
    explicit RepaintCounter(QWidget *window) : window(window) { qApp->installEventFilter(this); }
    ~RepaintCounter() override { qApp->removeEventFilter(this); }

    int paints = 0;
    int relayouts = 0;
    std::map<QString, int> paintsByClass;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints;
            ++paintsByClass[QString::fromLatin1(watched->metaObject()->className())];
        } else if (event->type() == QEvent::LayoutRequest && watched == window) {
            ++relayouts;
        }
        return false;
    }

private:
    QWidget *window;
};

void listPaints(const RepaintCounter &counter, int samples)
{
    if (!qEnvironmentVariableIsSet("VORNA_BENCH_PAINTS") || samples == 0)
        return;
    for (const auto &entry : counter.paintsByClass)
        std::fprintf(stderr, "  %-28s %.2f paints per sample\n", qPrintable(entry.first),
                     double(entry.second) / samples);
}

// Runs the event loop as the program does, sleeping while nothing is due
// (processEvents with a time limit never waits, and its spinning would count
// as the program's CPU time).
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Wall time and the process's CPU time of one wait in the event loop.
struct Span
{
    double seconds = 0.0;
    double cpuMs = 0.0;
};

Span measureWait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuBefore = processCpuNs();
    waitMs(ms);
    return {clock.nsecsElapsed() / 1e9, double(processCpuNs() - cpuBefore) / 1e6};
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
        QElapsedTimer sinceSample;
        qint64 longestGapMs = 0;
        QObject::connect(&window.device(), &Vorna::newDatum, [&] {
            ++samples;
            if (sinceSample.isValid())
                longestGapMs = qMax(longestGapMs, sinceSample.elapsed());
            sinceSample.start();
        });
        QObject::connect(&window.device(), &Vorna::loadChanged, [&] { ++decoded; });
        RepaintCounter counter(&window);
        const Span span = measureWait(acquireSeconds * 1000);
        listPaints(counter, samples);
        state.SetIterationTime(span.seconds);
        state.counters["kept_of_sent_pct"] = 100.0 * samples / (rate * span.seconds);
        state.counters["kept_of_decoded_pct"] = decoded ? 100.0 * samples / decoded : 0.0;
        state.counters["samples"] = samples;
        state.counters["longest_gap_ms"] = double(longestGapMs);
        state.counters["cpu_ms_per_sample"] = samples ? span.cpuMs / samples : 0.0;
        state.counters["paints_per_sample"] = samples ? double(counter.paints) / samples : 0.0;
        state.counters["relayouts_per_sample"] =
            samples ? double(counter.relayouts) / samples : 0.0;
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

// The floor under the figures above: the window connected to the meter at 50
// frames a second, not acquiring. cpu_ms_per_frame = the process's CPU time
// per torque frame decoded (the poll, the decoding and the live torque box).
void BM_ConnectedIdle(benchmark::State &state)
{
    const bool changing = state.range(0) != 0;
    for (auto _ : state) {
        MeterWindow rig;
        QStringList arguments{"--scenario", "idle", "--idle-offset", "20", "--rate", "50"};
        if (!changing)
            arguments << "--noise"
                      << "0";
        if (!rig.open(arguments)) {
            state.SkipWithError("the window did not connect to the meter simulator");
            break;
        }
        int decoded = 0;
        QObject::connect(&rig.window->device(), &Vorna::loadChanged, [&] { ++decoded; });
        const Span span = measureWait(acquireSeconds * 1000);
        state.SetIterationTime(span.seconds);
        state.counters["frames"] = decoded;
        state.counters["cpu_ms_per_frame"] = decoded ? span.cpuMs / decoded : 0.0;
    }
}
BENCHMARK(BM_ConnectedIdle)
    ->ArgNames({"noisy"})
    ->Arg(0)
    ->Arg(1)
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
