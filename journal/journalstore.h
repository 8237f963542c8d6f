#ifndef VORNA_JOURNAL_JOURNALSTORE_H
#define VORNA_JOURNAL_JOURNALSTORE_H

#include <QDateTime>
#include <QString>
#include <QStringList>

// The folder of the journals: the running acquisition's, those left behind
// by a program that did not end properly, and those set aside ("aside/"),
// kept for a while and then removed.
class JournalStore
{
public:
    // The per-user data folder of the program, subfolder "journal".
    JournalStore();
    explicit JournalStore(const QString &directory);

    QString directory() const { return dir; }
    QString asideDirectory() const;

    // A new journal's path; the name carries the time, the process id and a
    // token of this run, which keep two programs apart (they say nothing
    // about whether the owner lives: its lock does).
    QString newJournalPath(const QDateTime &now) const;

    // Journals not ended on purpose by a program no longer running, the most
    // recent first: those whose lock no process holds. Those of this run are
    // never among them, whatever process number an earlier run had.
    QStringList abandonedJournals() const;

    // Moves a journal into the aside folder; it is kept keepDays from now.
    bool setAside(const QString &path) const;

    // Removes set-aside journals older than keepDays; returns how many.
    int removeExpired(const QDateTime &now) const;

    static constexpr int keepDays = 30;
    static const char *suffix() { return ".vjl"; }

private:
    QString dir;
};

#endif
