#ifndef VORNA_TESTS_HELPERS_ACQUISITIONFIXTURE_H
#define VORNA_TESTS_HELPERS_ACQUISITIONFIXTURE_H

// Acquisitions in memory, without the window: implants as the window creates
// them, acquisition files written to and read from bytes, and the text of one
// implant's block. For the tests, the fuzzer and the benchmarks (header only,
// so that they need no test library).
#include "files/acquisitionfile.h"
#include "graph/graph.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTextStream>

#include <memory>
#include <vector>

namespace AcquisitionFixture {

using Graphs = std::vector<std::unique_ptr<Graph>>;

inline QList<Graph *> pointers(const Graphs &graphs)
{
    QList<Graph *> list;
    for (const auto &graph : graphs)
        list.append(graph.get());
    return list;
}

// A freshly created implant as the window makes it, without a plot: reading
// and writing never touch the plot.
inline std::unique_ptr<Graph> freshGraph(const QDateTime &created = QDateTime(QDate::currentDate(),
                                                                              QTime(0, 0)))
{
    auto graph = std::make_unique<Graph>(nullptr);
    graph->reference = 50.0;
    graph->tolerance = 5.0;
    graph->code = graph->lot = graph->sector = graph->notes = QStringLiteral("");
    graph->color = Qt::black;
    graph->dateTime = created;
    return graph;
}

// An implant with count samples at the meter's highest rate (50 a second).
inline std::unique_ptr<Graph> graphWithSamples(int count)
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

// Fills an implant of the window with count samples 20 ms apart that end
// 20 ms before the acquisition clock's 0: an hour of curve lying before the
// live samples, as in a long real acquisition (a sawtooth between 5 and 35 Ncm).
inline void fillBeforeLive(Graph *graph, int count)
{
    graph->times.reserve(count);
    graph->torques.reserve(count);
    for (int i = 0; i < count; ++i) {
        graph->times.append((i - count) * 0.02);
        graph->torques.append(20.0 + 15.0 * ((i / 250) % 2 ? 1.0 : -1.0) * (i % 250) / 250.0);
    }
    graph->redraw();
}

struct ReadResult
{
    bool ok = false;
    QString doctor;
    QString mister;
    Graphs graphs;
};

// Reads an acquisition file's text into fresh implants, as opening it does.
inline ReadResult readText(const QByteArray &bytes,
                           const QDateTime &created = QDateTime(QDate::currentDate(), QTime(0, 0)))
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    ReadResult result;
    result.graphs.push_back(freshGraph(created));
    if (!AcquisitionFile::readHeader(in, &result.doctor, &result.mister))
        return result;
    result.ok = AcquisitionFile::readBlocks(in, result.graphs.back().get(), [&result, created] {
        result.graphs.push_back(freshGraph(created));
        return result.graphs.back().get();
    });
    return result;
}

inline QByteArray writeText(const QList<Graph *> &graphs)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    AcquisitionFile::write(out, graphs);
    out.flush();
    return data;
}

// One implant's block as the program writes it, with the given notes.
inline QByteArray implantBlock(const QByteArray &notes)
{
    return "Date/time : 05/03/2024 (09:07)\n"
           "Notes     : " +
           notes +
           "\n"
           "#%#%#endnotes#%#%#\n"
           "Coppia di soglia (Ncm): 35\n"
           "Offset (Ncm): 5\n"
           "Coppia max (Ncm): 42.5\n"
           "Coppia media (Ncm): 40\n"
           "Settore: 36\n"
           "Codice prodotto: IMP-4510\n"
           "Lotto prodotto: L17\n"
           "Colore grafico: 255 0 0\n"
           "Time     Ncm\n"
           "0,\t0\n"
           "0.5,\t12.25\n"
           "\n";
}

} // namespace AcquisitionFixture

#endif
