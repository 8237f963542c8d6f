#ifndef VORNA_ARCHIVE_RECALLREPORT_H
#define VORNA_ARCHIVE_RECALLREPORT_H

#include "archive/archiverecord.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QPrinter;
class QRect;

// The printed list of a lot recall: the practice, the lot and code asked
// for, the date, and one line per implant, on A4 landscape pages like the
// acquisition report.
class RecallReport
{
    Q_DECLARE_TR_FUNCTIONS(RecallReport)

public:
    RecallReport(const QString &lot, const QString &code, const QVector<ArchiveRecord> &records);

    // False when the printer could not be started or a page not begun.
    bool printOn(QPrinter *printer) const;

    // Where the date stands among the columns.
    static constexpr int dateColumn = 2;

    QString title() const;
    static QStringList columnTitles();
    static QStringList cells(const ArchiveRecord &record);

    // Each column as wide as its widest text (the title included), on a
    // page of this width: when they do not all fit, the names, the file and
    // then the others give up room, the date never.
    QVector<int> columnWidths(QPainter &painter, int pageWidth) const;

private:
    int paintPage(QPainter &painter, const QRect &page, const QVector<int> &widths, int first,
                  int pageNumber, int pages) const;
    int rowsPerPage(QPainter &painter, const QRect &page) const;

    QString lot;
    QString code;
    QVector<ArchiveRecord> records;
};

#endif
