#include "journal/acquisitionjournal.h"

#include "graph/graph.h"
#include "journal/journalformat.h"
#include "journal/journalsession.h"

#include <QDateTime>

#include <algorithm>

AcquisitionJournal::AcquisitionJournal(JournalStore journalStore, Implants implantList,
                                       QObject *parent)
    : QObject(parent), store(std::move(journalStore)), implants(std::move(implantList))
{
    clock.start();
    timer.setInterval(tickMs);
    connect(&timer, &QTimer::timeout, this, &AcquisitionJournal::tick);
    timer.start();
}

// A journal not ended on purpose stays on disk for the next start (the
// writer keeps the file).
AcquisitionJournal::~AcquisitionJournal() = default;

void AcquisitionJournal::tick()
{
    if (finished)
        return;
    const QList<Graph *> graphs = implants();
    const bool unsaved =
        std::any_of(graphs.cbegin(), graphs.cend(), [](const Graph *g) { return g->unsaved; });
    if (!unsaved) {
        if (writer.isOpen())
            end();
        return;
    }
    if (!writer.isOpen() && !begin())
        return;
    writeChanges(graphs);
    QString error;
    if (!writer.flush(clock.elapsed(), &error))
        report(error);
}

void AcquisitionJournal::end()
{
    writer.close(true);
    writtenImplants.clear();
    reported = false;
}

void AcquisitionJournal::finish()
{
    end();
    timer.stop();
    finished = true;
}

bool AcquisitionJournal::begin()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString error;
    if (!writer.open(store.newJournalPath(now), &error)) {
        report(error);
        return false;
    }
    writtenImplants.clear();
    nextId = 1;
    writer.append(JournalFormat::Session, JournalSession::sessionPayload(now));
    writtenDoctor = Graph::doctor;
    writtenPatient = Graph::mister;
    writer.append(JournalFormat::People,
                  JournalSession::peoplePayload(writtenDoctor, writtenPatient));
    return true;
}

void AcquisitionJournal::writeChanges(const QList<Graph *> &graphs)
{
    if (Graph::doctor != writtenDoctor || Graph::mister != writtenPatient) {
        writtenDoctor = Graph::doctor;
        writtenPatient = Graph::mister;
        writer.append(JournalFormat::People,
                      JournalSession::peoplePayload(writtenDoctor, writtenPatient));
    }
    writeClosed(graphs);
    for (Graph *graph : graphs)
        writeImplant(graph);
}

// Implants destroyed, or no longer in the list, were closed.
void AcquisitionJournal::writeClosed(const QList<Graph *> &graphs)
{
    auto closed = [&](const Written &w) { return !w.graph || !graphs.contains(w.graph.data()); };
    for (const Written &w : writtenImplants) {
        if (closed(w))
            writer.append(JournalFormat::ImplantClosed, JournalSession::idPayload(w.id));
    }
    writtenImplants.erase(std::remove_if(writtenImplants.begin(), writtenImplants.end(), closed),
                          writtenImplants.end());
}

void AcquisitionJournal::writeImplant(Graph *graph)
{
    Written *w = written(graph);
    if (!w) {
        writtenImplants.push_back({graph, nextId++, graph->dataGeneration, 0, false, {}});
        w = &writtenImplants.back();
        writer.append(JournalFormat::ImplantAdded, JournalSession::idPayload(w->id));
    }
    JournalImplant fields = JournalSession::fieldsOf(*graph);
    fields.id = w->id;
    if (!w->hasFields || !fields.sameFields(w->fields)) {
        writer.append(JournalFormat::ImplantFields, JournalSession::fieldsPayload(fields));
        w->fields = fields;
        w->hasFields = true;
    }
    const int count = std::min(graph->times.size(), graph->torques.size());
    if (graph->dataGeneration != w->generation || count < w->samples) {
        writer.append(JournalFormat::ImplantCleared, JournalSession::idPayload(w->id));
        w->generation = graph->dataGeneration;
        w->samples = 0;
    }
    if (count > w->samples) {
        writer.append(JournalFormat::Samples,
                      JournalSession::samplesPayload(w->id, graph->times, graph->torques,
                                                     w->samples, count - w->samples));
        w->samples = count;
    }
}

AcquisitionJournal::Written *AcquisitionJournal::written(const Graph *graph)
{
    for (Written &w : writtenImplants) {
        if (w.graph.data() == graph)
            return &w;
    }
    return nullptr;
}

void AcquisitionJournal::report(const QString &reason)
{
    if (reported)
        return;
    reported = true;
    emit unavailable(reason);
}
