#ifndef VORNA_ARCHIVE_ARCHIVEQUERY_H
#define VORNA_ARCHIVE_ARCHIVEQUERY_H

#include "archive/archivefilter.h"
#include "archive/archiverecord.h"

#include <QString>
#include <QVector>

class ArchiveDatabase;

// Reads the archive: searches and lot recalls, one record per implant,
// ordered by patient, date, file and implant. Every record says whether its
// file is still where it was indexed.
class ArchiveQuery
{
public:
    explicit ArchiveQuery(ArchiveDatabase &database);

    // False with the reason when the database fails. At most limit records
    // when limit is positive.
    bool search(const ArchiveFilter &filter, QVector<ArchiveRecord> *records, QString *error,
                int limit = 0);
    // Every implant of this lot, and of this product code when one is given;
    // codes and lots match whatever their letter case and surrounding spaces.
    bool recall(const QString &lot, const QString &code, QVector<ArchiveRecord> *records,
                QString *error);

    // The text a LIKE pattern needs so that % and _ in a name match themselves.
    static QString likeContaining(const QString &text);

private:
    ArchiveDatabase &db;
};

#endif
