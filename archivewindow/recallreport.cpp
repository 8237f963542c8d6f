/*
 * Lays out and prints the list of a lot recall on as many pages as the records need. The report
 * keeps its own copies of the lot, the code and the records. printOn starts a painter on the
 * printer and measures the rows per page and the column widths once, from the same fonts the
 * drawing uses. It then calls paintPage for each page, and each call returns the index where the
 * next page begins. cells reuses the CSV export's fields, so the printed columns follow the
 * export's order.
 */
#include "archivewindow/recallreport.h"

#include "archive/archivecsv.h"
#include "measures/measurestext.h"

#include <QDate>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {
// Title and body sizes; rowsPerPage, columnWidths and paintPage measure with these same fonts, so
// the space they reserve matches what is drawn.
constexpr int titlePointSize = 16;
constexpr int textPointSize = 9;
// A column narrowed for want of room keeps at least this share of the page
// (or its whole text when shorter).
constexpr int narrowestShare = 16;

// Every measurement and every drawing goes through this one font, so widths computed in advance
// fit the text painted later.
QFont reportFont(int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setBold(bold);
    return font;
}
} // namespace

RecallReport::RecallReport(const QString &lotAsked, const QString &codeAsked,
                           const QVector<ArchiveRecord> &found)
    : lot(lotAsked), code(codeAsked), records(found)
{
}

QString RecallReport::title() const
{
    // With no code asked, the title names only the lot.
    return code.isEmpty() ? tr("Richiamo lotto %1").arg(lot)
                          : tr("Richiamo lotto %1, codice %2").arg(lot, code);
}

QStringList RecallReport::columnTitles()
{
    return {tr("Paziente"), tr("Medico"), tr("Data"), tr("Settore"),
            tr("Codice"),   tr("Lotto"),  tr("File")};
}

// The date as the window shows it; the file export keeps its own form.
QStringList RecallReport::cells(const ArchiveRecord &record)
{
    // Only the date cell is replaced and, for a missing file, the last cell, which shows the path
    // with a marker in front.
    QStringList row = ArchiveCsv::fields(record);
    row[dateColumn] = MeasuresText::dateTime(record.dateTime);
    if (record.missing)
        row.last() = tr("(mancante) %1").arg(record.path);
    return row;
}

int RecallReport::rowsPerPage(QPainter &painter, const QRect &page) const
{
    painter.setFont(reportFont(titlePointSize, true));
    // Reserves three title lines for the title, the subtitle and the gap before the header row.
    const int header = 3 * painter.fontMetrics().height();
    painter.setFont(reportFont(textPointSize));
    // A row is a line and a quarter, so text aligned to the cell's bottom leaves a quarter line of
    // space above it.
    const int row = painter.fontMetrics().height() * 5 / 4;
    return qMax(1, (page.height() - header - 3 * row) / row);
}

QVector<int> RecallReport::columnWidths(QPainter &painter, int pageWidth) const
{
    painter.setFont(reportFont(textPointSize, true));
    const QFontMetrics bold = painter.fontMetrics();
    painter.setFont(reportFont(textPointSize));
    const QFontMetrics plain = painter.fontMetrics();
    // What a cell leaves free on its right (see paintPage), and a pixel for rounding.
    const int gap = plain.height() * 5 / 4 / 2 + 1;
    const QStringList titles = columnTitles();
    QVector<int> widths;
    QVector<int> floors;
    for (const QString &title : titles) {
        // The title width is each column's first floor, so a heading is never cut.
        widths << bold.horizontalAdvance(title) + gap;
        floors << widths.last();
    }
    for (const ArchiveRecord &record : records) {
        const QStringList texts = cells(record);
        for (int column = 0; column < texts.size(); ++column)
            widths[column] = qMax(widths[column], plain.horizontalAdvance(texts[column]) + gap);
    }
    int total = 0;
    int room = 0;
    for (int column = 0; column < widths.size(); ++column) {
        // The date column keeps its full width. The other columns keep the larger of their title
        // and a sixteenth of the page, but never more than their widest text. Example: on a 3200
        // px page the share is 200, so a column of width 500 with a title of 120 keeps 200, and a
        // column of width 150 keeps 150.
        floors[column] =
            column == dateColumn
                ? widths[column]
                : qMin(widths[column], qMax(floors[column], pageWidth / narrowestShare));
        total += widths[column];
        // room is the total that all columns can give up without going below their floors.
        room += widths[column] - floors[column];
    }
    const int excess = total - pageWidth;
    if (excess <= 0) {
        // When everything fits, the last (file) column takes the leftover, so the rows span the
        // whole page.
        widths.last() += -excess;
        return widths;
    }
    // Each column gives up room in proportion to what it can spare.
    for (int column = 0; column < widths.size(); ++column) {
        const int spare = widths[column] - floors[column];
        // The cut is proportional to each column's spare and is rounded up by 1, so the cuts add
        // up to at least the excess. The qint64 keeps excess * spare from overflowing. Example:
        // excess 300, room 1200, spare 400 gives a cut of 101. When room is no larger than the
        // excess, every column drops to its floor and the table may still be wider than the page.
        widths[column] -= room > excess ? int(qint64(excess) * spare / room + 1) : spare;
        // Undoes the extra 1 taken from a column that had nothing to spare.
        widths[column] = qMax(widths[column], floors[column]);
    }
    return widths;
}

int RecallReport::paintPage(QPainter &painter, const QRect &page, const QVector<int> &widths,
                            int first, int pageNumber, int pages) const
{
    painter.setFont(reportFont(titlePointSize, true));
    const int titleHeight = painter.fontMetrics().height();
    // The y given is the baseline, so the title sits one title line below the top.
    painter.drawText(page.left(), page.top() + titleHeight, title());
    painter.setFont(reportFont(textPointSize));
    const int row = painter.fontMetrics().height() * 5 / 4;
    // The count is of all records, not of this page's records; the date is the day of printing.
    const QString subtitle = tr("Impianti trovati: %1").arg(records.size()) +
                             QStringLiteral(" - ") + MeasuresText::date(QDate::currentDate()) +
                             QStringLiteral(" - ") +
                             tr("Pagina %1 di %2").arg(pageNumber).arg(pages);
    // y is always the baseline of the next line to draw.
    int y = page.top() + titleHeight + row;
    painter.drawText(page.left(), y, subtitle);
    y += 2 * row;

    const auto drawRow = [&](const QStringList &texts, bool bold) {
        painter.setFont(reportFont(textPointSize, bold));
        int x = page.left();
        for (int column = 0; column < texts.size(); ++column) {
            const int width = widths[column];
            // The cell runs from y - row down to y and gives up half a row on its right as the gap
            // between columns.
            const QRect cell(x, y - row, width - row / 2, row);
            painter.drawText(
                cell, Qt::AlignLeft | Qt::AlignBottom,
                painter.fontMetrics().elidedText(texts[column], Qt::ElideMiddle, cell.width()));
            x += width;
        }
        y += row;
    };
    drawRow(columnTitles(), true);
    // The rule is a quarter row below the header row, inside the first data row's spacing.
    painter.drawLine(page.left(), y - row + row / 4, page.right(), y - row + row / 4);
    // Called with the same page rectangle that printOn uses, so the count agrees with the page
    // total computed there.
    const int last = qMin(first + rowsPerPage(painter, page), int(records.size()));
    for (int i = first; i < last; ++i)
        drawRow(cells(records[i]), false);
    // The index of the first record not yet printed, where the next page starts.
    return last;
}

bool RecallReport::printOn(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Painter coordinates start at the printable area's corner, so the area is used at the origin.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect area(0, 0, page.width(), page.height());
    const int perPage = rowsPerPage(painter, area);
    const QVector<int> widths = columnWidths(painter, area.width());
    // Ceiling division, with at least one page so an empty list still prints its headings.
    // Example: 160 records at 75 per page give 3 pages.
    const int pages = qMax(1, int((records.size() + perPage - 1) / perPage));
    int next = 0;
    for (int number = 1; number <= pages; ++number) {
        // A new page is started before every page except the first; a failure stops the printing.
        if (number > 1 && !printer->newPage())
            return false;
        next = paintPage(painter, area, widths, next, number, pages);
    }
    return painter.end();
}
