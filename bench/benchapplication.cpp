/*
 * Creates the Qt application a benchmark runs in. runBenchmarks then passes the same argc and argv
 * to Google Benchmark, runs the selected benchmarks and always returns 0.
 */
#include "bench/benchapplication.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A benchmark needs no screen: offscreen, unless a platform is asked for.
void useOffscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

BenchApplication::BenchApplication(int &argc, char **argv, Kind kind) : argc(argc), argv(argv)
{
    if (kind == Kind::WithWindows) {
        // The platform has to be set before QApplication is constructed, because the platform is
        // chosen during construction.
        useOffscreenUnlessNamed();
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
}

BenchApplication::~BenchApplication() = default;

int BenchApplication::runBenchmarks()
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
