#ifndef VORNA_ARCHIVE_ARCHIVEFILTER_H
#define VORNA_ARCHIVE_ARCHIVEFILTER_H

#include <QDate>
#include <QString>

// What an archive search asks for; empty fields ask for nothing. Patient and
// doctor match any part of the name, ignoring case; code, lot and sector
// match exactly; the dates include both ends.
struct ArchiveFilter
{
    QString patient;
    QString doctor;
    QDate from;
    QDate to;
    QString code;
    QString lot;
    QString sector;
};

#endif
