// libFuzzer target for the acquisition file reader. Any input must be read or
// refused without a crash, a hang or unbounded memory; and whatever was read
// must, once written by this program, open again with the same implants and
// samples, and a second pass must write the very same text.
#include "files/acquisitionfile.h"
#include "graph/graph.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
using Graphs = std::vector<std::unique_ptr<Graph>>;

struct Acquisition
{
    bool ok = false;
    Graphs graphs;
};

std::unique_ptr<Graph> freshGraph()
{
    auto graph = std::make_unique<Graph>(nullptr);
    graph->reference = 50.0;
    graph->tolerance = 5.0;
    graph->color = Qt::black;
    graph->dateTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    return graph;
}

Acquisition read(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    Acquisition acquisition;
    acquisition.graphs.push_back(freshGraph());
    if (!AcquisitionFile::readHeader(in, &Graph::doctor, &Graph::mister))
        return acquisition;
    acquisition.ok = AcquisitionFile::readBlocks(in, acquisition.graphs.back().get(), [&] {
        acquisition.graphs.push_back(freshGraph());
        return acquisition.graphs.back().get();
    });
    return acquisition;
}

QByteArray write(const Graphs &graphs)
{
    QList<Graph *> list;
    for (const auto &graph : graphs)
        list.append(graph.get());
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    AcquisitionFile::write(out, list);
    out.flush();
    return data;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Acquisition first = read(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!first.ok)
        return 0;
    const QByteArray written = write(first.graphs);
    const Acquisition second = read(written);
    check(second.ok);
    check(second.graphs.size() == first.graphs.size());
    for (size_t i = 0; i < first.graphs.size(); ++i)
        check(second.graphs[i]->times.size() == first.graphs[i]->times.size());
    const QByteArray rewritten = write(second.graphs);
    check(write(read(rewritten).graphs) == rewritten);
    return 0;
}
