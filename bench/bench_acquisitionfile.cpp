// Writing and reading acquisition files: an hour of curve at the meter's
// highest rate, and the largest block a file may hold.
#include "files/acquisitionfile.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "tests/helpers/acquisitionfixture.h"

#include <QBuffer>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
using namespace AcquisitionFixture;

// 3600 seconds at 50 samples each, 180,000 samples.
const int samplesPerHour = 3600 * 50;

// Built once, outside the timed loop, so that only the reading is measured.
QByteArray fileText(int samples)
{
    Acquisition acquisition;
    implantWithSamples(acquisition, samples);
    return writeText(acquisition);
}

void writeFile(benchmark::State &state)
{
    Acquisition acquisition;
    implantWithSamples(acquisition, int(state.range(0)));
    for (auto _ : state) {
        // A new buffer in each iteration, so each pass writes a single file.
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QTextStream out(&buffer);
        AcquisitionFile::write(out, acquisition);
        out.flush();
        // The bytes add up over all iterations, so the benchmark reports throughput.
        state.SetBytesProcessed(state.bytes_processed() + data.size());
    }
}

void readFile(benchmark::State &state)
{
    QByteArray data = fileText(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        QString doctor;
        QString mister;
        Implant implant;
        const bool ok = AcquisitionFile::readHeader(in, &doctor, &mister) &&
                        AcquisitionFile::readBlocks(in, &implant, [] { return nullptr; });
        if (!ok)
            state.SkipWithError("file not read");
        state.SetBytesProcessed(state.bytes_processed() + data.size());
    }
}
} // namespace

BENCHMARK(writeFile)->Arg(samplesPerHour)->Unit(benchmark::kMillisecond);
// Reading is measured for an hour of curve and for the largest block a file may hold.
BENCHMARK(readFile)
    ->Arg(samplesPerHour)
    ->Arg(AcquisitionFile::maxBlockSamples)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
