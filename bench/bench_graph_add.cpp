// Cost of one acquired sample: Implant::add with its redraw, painted on an
// offscreen 1000 x 500 plot that already shows a given number of samples.
#include "bench/benchapplication.h"
#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <qwt_plot.h>

namespace {
const double samplePeriod = 0.02; // 50 samples per second
const double timeAxisStep = 30.0;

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

// Adds sample 'present' at 'time' and paints, measured; then drops it again,
// unmeasured, so that every iteration finds the same curve.
void measureAdd(benchmark::State &state, Graph &graph, int present, double time)
{
    PaintCounter counter;
    graph.plot()->canvas()->installEventFilter(&counter);
    int measuredPaints = 0;
    for (auto _ : state) {
        graph.implant()->add(time, torqueAt(present));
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

// The common case: the new sample stays inside the current time axis.
void BM_GraphAdd(benchmark::State &state)
{
    const int present = static_cast<int>(state.range(0));
    const double firstTime = 0.5; // keeps the added sample off a 30-s boundary
    auto shown = graphWith(present, firstTime);
    measureAdd(state, *shown->graph, present, firstTime + present * samplePeriod);
}

// Once per 30 s of acquisition the new sample widens the time axis, and the
// whole curve is mapped again.
void BM_GraphAddWidensTimeAxis(benchmark::State &state)
{
    const int present = static_cast<int>(state.range(0));
    auto shown = graphWith(present, 0.0);
    const double last = shown->implant.times.last();
    const double boundary = timeAxisStep * (std::floor(last / timeAxisStep) + 1);
    measureAdd(state, *shown->graph, present, boundary);
}

BENCHMARK(BM_GraphAdd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(180000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphAddWidensTimeAxis)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(180000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    return app.runBenchmarks();
}
