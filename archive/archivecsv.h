#ifndef VORNA_ARCHIVE_ARCHIVECSV_H
#define VORNA_ARCHIVE_ARCHIVECSV_H

#include "archive/archiverecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// Archive records as CSV the way RFC 4180 has it: a header line, CR LF line
// ends, and fields quoted (quotes doubled) when they hold a comma, a quote
// or a line break. UTF-8, so that every name survives.
class ArchiveCsv
{
public:
    static QStringList header();
    static QString field(const QString &text);
    static QString line(const QStringList &fields);
    static QStringList fields(const ArchiveRecord &record);
    static QByteArray text(const QVector<ArchiveRecord> &records);
    static bool write(QIODevice *device, const QVector<ArchiveRecord> &records);
    // The date column's form.
    static QString dateText(const QDateTime &dateTime);
};

#endif
