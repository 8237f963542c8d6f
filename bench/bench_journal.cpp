// Cost of the acquisition journal per sample: a tick that writes the samples
// acquired in half a second (25 at 50 samples per second) to the journal
// file, with 0 or 180000 samples (an hour) already on the implant's curve.
// Compare with bench_graph_add, the cost of the same sample on the plot.
#include "graph/graph.h"
#include "journal/acquisitionjournal.h"
#include "journal/journalstore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <qwt_plot.h>

#include <cmath>
#include <memory>

namespace {
constexpr int samplesPerTick = 25;

void appendSamples(Graph &graph, int count)
{
    for (int i = 0; i < count; ++i) {
        const int n = graph.times.size();
        graph.times.append(n * 0.02);
        graph.torques.append(30.0 + 10.0 * std::sin(n * 0.01));
    }
    graph.unsaved = true;
}

void BM_JournalTick(benchmark::State &state)
{
    QTemporaryDir dir;
    auto graph = std::make_unique<Graph>(new QwtPlot);
    graph->setupPlot();
    graph->code = QStringLiteral("IMP-1");
    appendSamples(*graph, int(state.range(0)));
    AcquisitionJournal journal(JournalStore(dir.path()),
                               [&] { return QList<Graph *>{graph.get()}; });
    journal.tick(); // the journal opens and takes the samples already there
    for (auto _ : state) {
        appendSamples(*graph, samplesPerTick);
        journal.tick();
    }
    state.SetItemsProcessed(state.iterations() * samplesPerTick);
    state.counters["ns_per_sample"] =
        benchmark::Counter(double(state.iterations()) * samplesPerTick,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    journal.end();
}
BENCHMARK(BM_JournalTick)->Arg(0)->Arg(180000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
