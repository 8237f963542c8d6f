// Cost of the acquisition journal per sample: a tick that writes the samples
// acquired in half a second (25 at 50 samples per second) to the journal
// file, with 0 or 180000 samples (an hour) already on the implant's curve.
// Compare with bench_graph_add, the cost of the same sample on the plot.
#include "bench/benchapplication.h"
#include "journal/acquisitionjournal.h"
#include "journal/journalstore.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
constexpr int samplesPerTick = 25;

void appendSamples(Implant &implant, int count)
{
    for (int i = 0; i < count; ++i) {
        const int n = implant.times.size();
        implant.times.append(n * 0.02);
        implant.torques.append(30.0 + 10.0 * std::sin(n * 0.01));
    }
    implant.unsaved = true;
}

void BM_JournalTick(benchmark::State &state)
{
    QTemporaryDir dir;
    Acquisition acquisition;
    Implant *implant = acquisition.append();
    implant->code = QStringLiteral("IMP-1");
    appendSamples(*implant, int(state.range(0)));
    AcquisitionJournal journal(JournalStore(dir.path()), acquisition);
    journal.tick(); // the journal opens and takes the samples already there
    for (auto _ : state) {
        appendSamples(*implant, samplesPerTick);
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
    BenchApplication app(argc, argv);
    return app.runBenchmarks();
}
