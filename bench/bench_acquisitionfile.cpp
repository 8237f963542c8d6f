// Writing and reading acquisition files: an hour of curve at the meter's
// highest rate, and the largest block a file may hold.
#include "files/acquisitionfile.h"
#include "graph/graph.h"

#include <QBuffer>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
const int samplesPerHour = 3600 * 50;

std::unique_ptr<Graph> graphWithSamples(int count)
{
    auto graph = std::make_unique<Graph>(nullptr);
    graph->dateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    graph->reference = 35.0;
    graph->tolerance = 5.0;
    graph->color = Qt::red;
    graph->times.reserve(count);
    graph->torques.reserve(count);
    for (int i = 0; i < count; ++i) {
        graph->times.append(i * 0.02);
        graph->torques.append(20.0 + (i % 400) * 0.1);
    }
    return graph;
}

QByteArray fileText(int samples)
{
    auto graph = graphWithSamples(samples);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    AcquisitionFile::write(out, {graph.get()});
    out.flush();
    return data;
}

void writeFile(benchmark::State &state)
{
    auto graph = graphWithSamples(int(state.range(0)));
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QTextStream out(&buffer);
        AcquisitionFile::write(out, {graph.get()});
        out.flush();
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
        Graph graph(nullptr);
        const bool ok = AcquisitionFile::readHeader(in, &doctor, &mister) &&
                        AcquisitionFile::readBlocks(in, &graph, [] { return nullptr; });
        if (!ok)
            state.SkipWithError("file not read");
        state.SetBytesProcessed(state.bytes_processed() + data.size());
    }
}
} // namespace

BENCHMARK(writeFile)->Arg(samplesPerHour)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)
    ->Arg(samplesPerHour)
    ->Arg(AcquisitionFile::maxBlockSamples)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
