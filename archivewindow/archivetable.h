#ifndef VORNA_ARCHIVE_ARCHIVETABLE_H
#define VORNA_ARCHIVE_ARCHIVETABLE_H

#include "archive/archiverecord.h"

#include <QCoreApplication>
#include <QVector>

class QTableWidget;
class QTableWidgetItem;

// Shows archive records in a table: one row per implant, the file's name in
// the last column with its folder in the tooltip, a missing file marked in
// words and in red. Each row keeps its
// file's path (Qt::UserRole on the first cell).
class ArchiveTable
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveTable)

public:
    enum class Columns { Recall, Search };

    static void fill(QTableWidget *table, const QVector<ArchiveRecord> &records, Columns columns);
    static QString pathOfRow(const QTableWidget *table, int row);
    static bool isMissing(const QTableWidget *table, int row);
    static QString verdictText(const QString &verdict);

private:
    static void showFileName(QTableWidgetItem *item, const ArchiveRecord &record);
};

#endif
