#ifndef VORNA_JOURNAL_JOURNALRECOVERY_H
#define VORNA_JOURNAL_JOURNALRECOVERY_H

#include "journal/journalsession.h"
#include "journal/journalstore.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Implant;

// At start-up: finds the journal an earlier run left behind, words the
// question whether to recover it (the window asks it), restores it into the
// implants, and sets the journal aside (kept for a while) whatever the answer.
class JournalRecovery
{
    Q_DECLARE_TR_FUNCTIONS(JournalRecovery)

public:
    explicit JournalRecovery(JournalStore store = JournalStore());

    // Removes expired set-aside journals, then looks for the most recent one
    // left behind that holds at least one implant. Older ones, and ones with
    // nothing to recover, are set aside without asking.
    bool findAbandoned();

    const JournalSession &session() const { return found; }
    QString journalPath() const { return path; }

    static QString title();
    QString question() const;

    // Moves the journal found into the aside folder.
    bool setAside() const;

    // Fills first, and the implants newImplant returns for further ones,
    // with the session's implants, all marked unsaved.
    static void restore(const JournalSession &session, Implant *first,
                        const std::function<Implant *()> &newImplant);

private:
    JournalStore store;
    QString path;
    JournalSession found;
};

#endif
