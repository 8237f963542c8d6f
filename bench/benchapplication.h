#ifndef VORNA_BENCH_BENCHAPPLICATION_H
#define VORNA_BENCH_BENCHAPPLICATION_H

#include <QCoreApplication>

#include <memory>

// The application a benchmark runs in: with windows, a QApplication on the
// offscreen platform unless QT_QPA_PLATFORM names another; without, a
// QCoreApplication. Google Benchmark reads its options from the same
// command line.
class BenchApplication
{
public:
    enum class Kind { WithWindows, WithoutWindows };

    BenchApplication(int &argc, char **argv, Kind kind = Kind::WithWindows);
    ~BenchApplication();

    // Runs the benchmarks the command line names (all by default).
    int runBenchmarks();

private:
    int &argc;
    char **argv;
    std::unique_ptr<QCoreApplication> application;
};

#endif
