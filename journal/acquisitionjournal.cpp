/*
 * Drives the acquisition's journal from a timer. Each tick checks for unsaved data and opens a new
 * journal file on the first such tick, writing a session record and a people record. After that it
 * appends only what differs from the last tick and flushes. writtenImplants holds, per implant,
 * the journal id, data generation, sample count and last fields written, which are what the
 * differences are taken against. A tick with nothing unsaved ends the journal, and finish() stops
 * the timer for good.
 */
#include "journal/acquisitionjournal.h"

#include "journal/journalformat.h"
#include "journal/journalsession.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QDateTime>

#include <algorithm>

AcquisitionJournal::AcquisitionJournal(JournalStore journalStore, const Acquisition &acquisition,
                                       QObject *parent)
    : QObject(parent), store(std::move(journalStore)), acquisition(acquisition)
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
    // Once saving or clearing leaves nothing unsaved, the open journal is ended, and a later
    // unsaved tick begins a fresh file.
    if (!acquisition.unsaved()) {
        if (writer.isOpen())
            end();
        return;
    }
    // A failed open is retried at every tick; report() keeps the failure from being announced more
    // than once.
    if (!writer.isOpen() && !begin())
        return;
    writeChanges();
    QString error;
    if (!writer.flush(clock.elapsed(), &error))
        report(error);
}

void AcquisitionJournal::end()
{
    // Clearing reported lets a failure of the next journal be announced again.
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
    // Implant ids restart at 1 in each new journal file.
    nextId = 1;
    writer.append(JournalFormat::Session, JournalSession::sessionPayload(now));
    writtenDoctor = acquisition.doctor();
    writtenPatient = acquisition.patient();
    writer.append(JournalFormat::People,
                  JournalSession::peoplePayload(writtenDoctor, writtenPatient));
    return true;
}

void AcquisitionJournal::writeChanges()
{
    if (acquisition.doctor() != writtenDoctor || acquisition.patient() != writtenPatient) {
        writtenDoctor = acquisition.doctor();
        writtenPatient = acquisition.patient();
        writer.append(JournalFormat::People,
                      JournalSession::peoplePayload(writtenDoctor, writtenPatient));
    }
    writeClosed();
    for (Implant *implant : acquisition.implants())
        writeImplant(implant);
}

// Implants destroyed, or no longer in the list, were closed.
void AcquisitionJournal::writeClosed()
{
    const QList<Implant *> &implants = acquisition.implants();
    auto closed = [&](const Written &w) {
        // A null QPointer means the implant was destroyed; a live one missing from the list was
        // removed from the acquisition.
        return !w.implant || !implants.contains(w.implant.data());
    };
    for (const Written &w : writtenImplants) {
        if (closed(w))
            writer.append(JournalFormat::ImplantClosed, JournalSession::idPayload(w.id));
    }
    // The same predicate removes exactly the entries just written as closed.
    writtenImplants.erase(std::remove_if(writtenImplants.begin(), writtenImplants.end(), closed),
                          writtenImplants.end());
}

void AcquisitionJournal::writeImplant(Implant *implant)
{
    Written *w = written(implant);
    if (!w) {
        // A new entry starts with the implant's current generation and zero samples, so the steps
        // below write its fields and all of its samples.
        writtenImplants.push_back({implant, nextId++, implant->dataGeneration, 0, false, {}});
        w = &writtenImplants.back();
        writer.append(JournalFormat::ImplantAdded, JournalSession::idPayload(w->id));
    }
    JournalImplant fields = JournalSession::fieldsOf(*implant);
    fields.id = w->id;
    // Fields are written the first time an implant is seen and afterwards whenever any of them
    // differs from the last written.
    if (!w->hasFields || !fields.sameFields(w->fields)) {
        writer.append(JournalFormat::ImplantFields, JournalSession::fieldsPayload(fields));
        w->fields = fields;
        w->hasFields = true;
    }
    const int count = std::min(implant->times.size(), implant->torques.size());
    // A new data generation, or fewer samples than were written, means the data was replaced or
    // cut. A clear is written and samples restart from zero: with 120 written and 80 stored, the
    // journal clears and then gets samples 0 to 79.
    if (implant->dataGeneration != w->generation || count < w->samples) {
        writer.append(JournalFormat::ImplantCleared, JournalSession::idPayload(w->id));
        w->generation = implant->dataGeneration;
        w->samples = 0;
    }
    // Only the tail goes out: with 100 written and 130 stored, samples 100 to 129 are appended.
    if (count > w->samples) {
        writer.append(JournalFormat::Samples,
                      JournalSession::samplesPayload(w->id, implant->times, implant->torques,
                                                     w->samples, count - w->samples));
        w->samples = count;
    }
}

AcquisitionJournal::Written *AcquisitionJournal::written(const Implant *implant)
{
    for (Written &w : writtenImplants) {
        if (w.implant.data() == implant)
            return &w;
    }
    return nullptr;
}

void AcquisitionJournal::report(const QString &reason)
{
    // Reported once per journal, since end() clears the flag.
    if (reported)
        return;
    reported = true;
    emit unavailable(reason);
}
