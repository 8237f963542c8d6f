#ifndef VORNA_JOURNAL_JOURNALIMPLANT_H
#define VORNA_JOURNAL_JOURNALIMPLANT_H

#include <QDateTime>
#include <QString>
#include <QVector>

#include "model/rgbcolor.h"

// One implant as the journal keeps it: its fields and its samples.
struct JournalImplant
{
    quint32 id = 0;
    QString code;
    QString lot;
    QString sector;
    double reference = 0.0;
    double tolerance = 0.0;
    RgbColor color = 0;
    QString notes;
    QDateTime dateTime;
    double averageSum = 0.0;
    int averageCount = 0;
    QVector<double> times;
    QVector<double> torques;

    // The fields (not the id, not the samples) compare equal.
    bool sameFields(const JournalImplant &other) const
    {
        return code == other.code && lot == other.lot && sector == other.sector &&
               reference == other.reference && tolerance == other.tolerance &&
               color == other.color && notes == other.notes && dateTime == other.dateTime &&
               averageSum == other.averageSum && averageCount == other.averageCount;
    }
};

#endif
