// Cost of one acquired sample: Graph::add with its redraw, painted on an
// offscreen 1000 x 500 plot that already shows a given number of samples.
#include "graph/graph.h"

#include <QApplication>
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

// A shown graph holding 'present' samples, the first being clearData()'s.
// Sample i is at firstTime + i * samplePeriod.
std::unique_ptr<Graph> graphWith(int present, double firstTime)
{
    auto *plot = new QwtPlot;
    plot->resize(1000, 500);
    plot->show();
    auto graph = std::make_unique<Graph>(plot);
    graph->setupPlot();
    graph->clearData();
    for (int i = 1; i < present; ++i) {
        graph->times.append(firstTime + i * samplePeriod);
        graph->torques.append(torqueAt(i));
    }
    graph->redraw();
    QCoreApplication::processEvents();
    return graph;
}

// Adds sample 'present' at 'time' and paints, measured; then drops it again,
// unmeasured, so that every iteration finds the same curve.
void measureAdd(benchmark::State &state, Graph &graph, int present, double time)
{
    PaintCounter counter;
    graph.plot->canvas()->installEventFilter(&counter);
    int measuredPaints = 0;
    for (auto _ : state) {
        graph.add(time, torqueAt(present));
        QCoreApplication::processEvents();
        state.PauseTiming();
        measuredPaints += counter.paints;
        graph.times.removeLast();
        graph.torques.removeLast();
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
    auto graph = graphWith(present, firstTime);
    measureAdd(state, *graph, present, firstTime + present * samplePeriod);
}

// Once per 30 s of acquisition the new sample widens the time axis, and the
// whole curve is mapped again.
void BM_GraphAddWidensTimeAxis(benchmark::State &state)
{
    const int present = static_cast<int>(state.range(0));
    auto graph = graphWith(present, 0.0);
    const double last = graph->times.last();
    const double boundary = timeAxisStep * (std::floor(last / timeAxisStep) + 1);
    measureAdd(state, *graph, present, boundary);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
