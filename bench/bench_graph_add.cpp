// Cost of one acquired sample: Implant::add with its paint on an offscreen
// 1000 x 500 plot that already shows a given number of samples, the strip
// painted into the canvas and copied to the screen within the iteration.
// Beside it, in the same run, the floor it is measured against: a replot
// (with its paint) of a plot whose curve holds two points.
//
// Counters: floor_us = that replot, x_floor = one sample / floor (goal: at most
// 0.25 at every length), paints = canvas paints per sample.
#include "bench/benchapplication.h"
#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <qwt_plot.h>

namespace {
const double samplePeriod = 0.02; // 50 samples per second
const double timeAxisStep = 30.0;
const int floorReplots = 200;

double torqueAt(int i)
{
    return 30.0 + 20.0 * std::sin(i * 0.001) + 3.0 * std::sin(i * 1.3);
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// An implant and its plot, which goes first.
struct ShownImplant
{
    Implant implant;
    std::unique_ptr<Graph> graph;
};

// A shown graph holding 'present' samples, the first being clearData()'s.
// Sample i is at firstTime + i * samplePeriod.
std::unique_ptr<ShownImplant> graphWith(int present, double firstTime)
{
    auto *plot = new QwtPlot;
    plot->resize(1000, 500);
    plot->show();
    auto shown = std::make_unique<ShownImplant>();
    shown->graph = std::make_unique<Graph>(plot, &shown->implant);
    Graph *graph = shown->graph.get();
    graph->setupPlot();
    graph->implant()->clearData();
    for (int i = 1; i < present; ++i) {
        graph->implant()->times.append(firstTime + i * samplePeriod);
        graph->implant()->torques.append(torqueAt(i));
    }
    graph->redraw();
    QCoreApplication::processEvents();
    return shown;
}

// Microseconds of one replot, painted, of a curve of two points.
double replotFloorMicroseconds()
{
    auto shown = graphWith(2, 0.5);
    for (int i = 0; i < 20; ++i) { // warm up
        shown->graph->redraw();
        QCoreApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < floorReplots; ++i) {
        shown->graph->redraw();
        QCoreApplication::processEvents();
    }
    return clock.nsecsElapsed() / 1e3 / floorReplots;
}

// The replot floor as a benchmark of its own, for the table.
void BM_ReplotFloorTwoPoints(benchmark::State &state)
{
    auto shown = graphWith(2, 0.5);
    for (auto _ : state) {
        shown->graph->redraw();
        QCoreApplication::processEvents();
    }
}

// The common case: each new sample stays inside the current time axis and
// torque scale. Samples keep arriving (nothing is taken away again), spaced so
// that all the iterations fit before the next 30 s of the time axis.
void BM_GraphAdd(benchmark::State &state)
{
    const int present = static_cast<int>(state.range(0));
    const double floor = replotFloorMicroseconds();
    const double firstTime = 0.5;
    auto shown = graphWith(present, firstTime);
    Graph &graph = *shown->graph;
    const double last = shown->implant.times.last();
    const double room = timeAxisStep * (std::floor(last / timeAxisStep) + 1) - last;
    const double spacing = room / double(state.max_iterations + 1);
    PaintCounter counter;
    graph.plot()->canvas()->installEventFilter(&counter);
    int i = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        ++i;
        graph.implant()->add(last + i * spacing, torqueAt(present + i));
        graph.paintPending();
        QCoreApplication::processEvents();
    }
    const double perSample = clock.nsecsElapsed() / 1e3 / double(state.iterations());
    state.counters["floor_us"] = floor;
    state.counters["x_floor"] = perSample / floor;
    state.counters["paints"] = double(counter.paints) / double(state.iterations());
}

// Adds sample 'present' at 'time' and paints, measured; then drops it again,
// unmeasured, so that every iteration finds the same curve.
void measureAdd(benchmark::State &state, Graph &graph, int present, double time)
{
    PaintCounter counter;
    graph.plot()->canvas()->installEventFilter(&counter);
    int measuredPaints = 0;
    for (auto _ : state) {
        graph.implant()->add(time, torqueAt(present));
        graph.paintPending();
        QCoreApplication::processEvents();
        state.PauseTiming();
        measuredPaints += counter.paints;
        graph.implant()->times.removeLast();
        graph.implant()->torques.removeLast();
        graph.redraw();
        QCoreApplication::processEvents();
        counter.paints = 0;
        state.ResumeTiming();
    }
    state.counters["paints"] = double(measuredPaints) / double(state.iterations());
}

// Once per 30 s of acquisition the new sample widens the time axis: a replot,
// and the whole curve is mapped again.
void BM_GraphAddWidensTimeAxis(benchmark::State &state)
{
    const int present = static_cast<int>(state.range(0));
    auto shown = graphWith(present, 0.0);
    const double last = shown->implant.times.last();
    const double boundary = timeAxisStep * (std::floor(last / timeAxisStep) + 1);
    measureAdd(state, *shown->graph, present, boundary);
}

BENCHMARK(BM_ReplotFloorTwoPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphAdd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(180000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphAddWidensTimeAxis)
    ->Arg(1000)
    ->Arg(180000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    return app.runBenchmarks();
}
