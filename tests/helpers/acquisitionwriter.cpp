/*
 * Builds one plot graph per requested implant, copies in the fields the file saves, and hands them
 * to the acquisition file saver. The file header's doctor and patient come from Graph's class-wide
 * names, so these are swapped in only for the save.
 */
#include "acquisitionwriter.h"

#include "files/acquisitionfile.h"
#include "graph/graph.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

bool AcquisitionWriter::write(const QString &path, const QString &doctor, const QString &patient,
                              const QVector<Implant> &implants)
{
    // The vector owns the graphs and frees them on return, while the saver gets plain pointers.
    std::vector<std::unique_ptr<Graph>> owned;
    QList<Graph *> graphs;
    for (const Implant &implant : implants) {
        auto graph = std::make_unique<Graph>(nullptr);
        graph->sector = implant.sector;
        graph->code = implant.code;
        graph->lot = implant.lot;
        graph->dateTime = implant.dateTime;
        graph->reference = implant.reference;
        graph->tolerance = implant.tolerance;
        graph->color = Qt::red;
        if (implant.peak > 0) {
            // Eleven samples half a second apart rise linearly to the peak; a peak of 40 gives 0,
            // 4, …, 40.
            for (int i = 0; i <= 10; ++i) {
                graph->times.append(i * 0.5);
                graph->torques.append(implant.peak * i / 10.0);
            }
            graph->peak = implant.peak;
        }
        graphs.append(graph.get());
        owned.push_back(std::move(graph));
    }
    // The header comes from the class-wide names, as in the program.
    const QString savedDoctor = Graph::doctor;
    const QString savedMister = Graph::mister;
    Graph::doctor = doctor;
    Graph::mister = patient;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    const bool saved = AcquisitionFile::save(path, graphs, &error);
    // The names are restored whether or not the save succeeded, so later tests see them unchanged.
    Graph::doctor = savedDoctor;
    Graph::mister = savedMister;
    return saved;
}
