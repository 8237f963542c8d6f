#ifndef VORNA_JOURNAL_JOURNALRECOVERY_H
#define VORNA_JOURNAL_JOURNALRECOVERY_H

#include "journal/journalsession.h"
#include "journal/journalstore.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Graph;
class QWidget;

// At start-up: finds the journal an earlier run left behind, asks the user
// whether to recover it, restores it into the implants, and sets the journal
// aside (kept for a while) whatever the answer.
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
    // Shows the question; true for Yes.
    bool ask(QWidget *parent) const;

    // Moves the journal found into the aside folder.
    bool setAside() const;

    // Fills first, and the graphs newGraph returns for further implants,
    // with the session's implants, all marked unsaved.
    static void restore(const JournalSession &session, Graph *first,
                        const std::function<Graph *()> &newGraph);

private:
    JournalStore store;
    QString path;
    JournalSession found;
};

#endif
