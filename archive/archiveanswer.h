#ifndef VORNA_ARCHIVE_ARCHIVEANSWER_H
#define VORNA_ARCHIVE_ARCHIVEANSWER_H

#include "archive/archiverecord.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// What the archive answered to a search or a recall: the ticket the request
// was given, and the records found or why the archive could not be read.
struct ArchiveAnswer
{
    quint64 ticket = 0;
    bool ok = false;
    QVector<ArchiveRecord> records;
    QString error;
};

Q_DECLARE_METATYPE(ArchiveAnswer)

#endif
