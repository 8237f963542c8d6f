/*
 * Drives start-up recovery through JournalStore and JournalReader: findAbandoned picks one journal
 * and keeps its replayed session, question words it for the window, setAside moves it away, and
 * restore copies the session into Implant objects.
 */
#include "journal/journalrecovery.h"

#include "journal/journalreader.h"
#include "measures/measurestext.h"
#include "model/implant.h"

JournalRecovery::JournalRecovery(JournalStore journalStore) : store(std::move(journalStore))
{
}

bool JournalRecovery::findAbandoned()
{
    store.removeExpired(QDateTime::currentDateTime());
    path.clear();
    // Cleared first, so that a call that finds nothing leaves no earlier result behind.
    found = JournalSession();
    for (const QString &candidate : store.abandonedJournals()) {
        // The list comes newest first, so once one journal is kept, every later and older
        // candidate is set aside unread; an unreadable or empty one is set aside too.
        if (path.isEmpty()) {
            JournalReader::Result result = JournalReader::read(candidate);
            if (result.readable && !result.session.isEmpty()) {
                path = candidate;
                found = std::move(result.session);
                continue;
            }
        }
        store.setAside(candidate);
    }
    return !path.isEmpty();
}

QString JournalRecovery::title()
{
    return tr("Recupero acquisizione");
}

QString JournalRecovery::question() const
{
    const QString patient = found.patient.isEmpty() ? QStringLiteral("-") : found.patient;
    const QString date =
        found.started.isValid() ? MeasuresText::dateTime(found.started) : QStringLiteral("-");
    return tr("Il programma non è stato chiuso regolarmente: un'acquisizione non salvata è "
              "stata conservata.\n\nPaziente: %1\nData: %2\nImpianti: %3\nCampioni: %4\n\n"
              "Recuperarla?\nSì: l'acquisizione viene ripristinata, ancora da salvare.\n"
              "No: si riparte da vuoto; la copia resta conservata per %5 giorni.")
        .arg(patient, date)
        .arg(found.implants.size())
        .arg(found.sampleCount())
        .arg(JournalStore::keepDays);
}

bool JournalRecovery::setAside() const
{
    return !path.isEmpty() && store.setAside(path);
}

void JournalRecovery::restore(const JournalSession &session, Implant *first,
                              const std::function<Implant *()> &newImplant)
{
    Implant *implant = first;
    // Index 0 fills first and each further implant comes from newImplant; a null result stops the
    // loop with the rest unrestored, and an empty session leaves first untouched.
    for (int i = 0; i < session.implants.size(); ++i) {
        if (i > 0)
            implant = newImplant();
        if (!implant)
            return;
        JournalSession::restoreInto(session.implants.at(i), *implant);
    }
}
