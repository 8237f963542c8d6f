// Cost of the clinical measures per acquired sample: the running sums alone,
// and the update of the shown implant's measures after Graph::add, on curves
// that already hold from a thousand to a million samples. The cost must not
// grow with the length of the curve.
#include "bench/benchapplication.h"
#include "measures/insertionmeasures.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "model/implantmeasures.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <qwt_plot.h>

namespace {
const double samplePeriod = 0.02; // 50 samples per second

double torqueAt(long i)
{
    return 30.0 + 20.0 * std::sin(i * 0.001) + 3.0 * std::sin(i * 1.3);
}

void BM_RunningSumsPerSample(benchmark::State &state)
{
    const long present = state.range(0);
    InsertionMeasures measures(35.0);
    for (long i = 0; i < present; ++i)
        measures.add(i * samplePeriod, torqueAt(i));
    long i = present;
    for (auto _ : state) {
        measures.add(i * samplePeriod, torqueAt(i));
        ++i;
    }
    benchmark::DoNotOptimize(measures.integral());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunningSumsPerSample)->Arg(1000)->Arg(100000)->Arg(1000000);

// What the window pays for the measures of one live sample: the shown
// implant's update, catching up with the one sample the implant just took in.
void BM_ShownImplantUpdatePerSample(benchmark::State &state)
{
    const long present = state.range(0);
    auto implant = std::make_unique<Implant>();
    implant->reference = 35.0;
    for (long i = 0; i < present; ++i) {
        implant->times.append(i * samplePeriod);
        implant->torques.append(torqueAt(i));
    }
    ImplantMeasures shown;
    shown.setImplant(implant.get());
    long i = present;
    for (auto _ : state) {
        implant->times.append(i * samplePeriod);
        implant->torques.append(torqueAt(i));
        shown.update();
        ++i;
    }
    benchmark::DoNotOptimize(shown.measures().integral());
    state.SetItemsProcessed(state.iterations());
}
// A fixed count keeps the growing curve within memory.
BENCHMARK(BM_ShownImplantUpdatePerSample)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2000000);

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    return app.runBenchmarks();
}
