#ifndef VORNA_WORKSPACE_KEPTENTRIES_H
#define VORNA_WORKSPACE_KEPTENTRIES_H

#include <QString>
#include <QStringList>

class Acquisition;

// The doctor and the code and lot lists the window remembers between runs:
// what the settings held and what went into or came from a file, so that a
// text typed and then discarded is not offered again at the next start.
class KeptEntries
{
public:
    void load(const QString &doctor, const QStringList &codes, const QStringList &lots);
    // The acquisition is in a file now (saved or opened): its doctor, codes
    // and lots are kept, new ones at the end of their lists.
    void keep(const Acquisition &acquisition);

    QString doctor() const { return keptDoctor; }
    QStringList codes() const { return keptCodes; }
    QStringList lots() const { return keptLots; }

private:
    QString keptDoctor;
    QStringList keptCodes;
    QStringList keptLots;
};

#endif
