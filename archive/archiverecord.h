#ifndef VORNA_ARCHIVE_ARCHIVERECORD_H
#define VORNA_ARCHIVE_ARCHIVERECORD_H

#include <QDateTime>
#include <QString>

// One implant as the archive returns it, with its acquisition's names and
// file. missing is true when the file is no longer where it was indexed.
struct ArchiveRecord
{
    QString patient;
    QString doctor;
    QDateTime dateTime;
    QString sector;
    QString code;
    QString lot;
    double reference = 0.0;
    double tolerance = 0.0;
    bool hasPeak = false;
    double peak = 0.0;
    // "in", "under" or "over" the band reference ± tolerance; empty without samples.
    QString verdict;
    QString path;
    bool missing = false;
};

#endif
