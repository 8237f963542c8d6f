/*
 * Fills a QTableWidget with archive records in one of two layouts. The recall layout uses
 * RecallReport's titles and cells as they are. The search layout inserts the peak and the verdict
 * just before the last column, so the file column stays last in both layouts. The first cell of
 * each row stores the file's path and its missing flag as item data, which lets pathOfRow() and
 * isMissing() read them back from the table alone.
 */
#include "archivewindow/archivetable.h"

#include "archivewindow/recallreport.h"
#include "measures/measurestext.h"
#include "measures/verdict.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

namespace {
// Qt::UserRole on the first cell holds the path; this next role holds the missing flag.
constexpr int missingRole = Qt::UserRole + 1;

QStringList searchTitles()
{
    QStringList titles = RecallReport::columnTitles();
    // Each insert goes just before the last title: [A, B, File] becomes [A, B, Peak, File] and
    // then [A, B, Peak, Esito, File]. fill() relies on this to find the file cell last.
    titles.insert(titles.size() - 1, ArchiveTable::tr("Picco (Ncm)"));
    titles.insert(titles.size() - 1, ArchiveTable::tr("Esito"));
    return titles;
}

QStringList searchCells(const ArchiveRecord &record)
{
    QStringList cells = RecallReport::cells(record);
    // A record without a peak gets an empty cell, not 0.
    const QString peak = record.hasPeak ? MeasuresText::number(record.peak) : QString();
    cells.insert(cells.size() - 1, peak);
    cells.insert(cells.size() - 1, ArchiveTable::verdictText(record.verdict));
    return cells;
}
} // namespace

// The file's name reads whole in a narrow column; its folder is in the tooltip.
void ArchiveTable::showFileName(QTableWidgetItem *item, const ArchiveRecord &record)
{
    const QString name = QFileInfo(record.path).fileName();
    item->setText(record.missing ? RecallReport::tr("(mancante) %1").arg(name) : name);
    if (!record.missing)
        item->setToolTip(QDir::toNativeSeparators(record.path));
}

QString ArchiveTable::verdictText(const QString &verdict)
{
    if (verdict == QLatin1String("in"))
        return Verdict::text(Verdict::InRange);
    if (verdict == QLatin1String("under"))
        return Verdict::text(Verdict::Under);
    if (verdict == QLatin1String("over"))
        return Verdict::text(Verdict::Over);
    // An empty or unknown verdict, as for a record without samples, shows as a blank cell.
    return QString();
}

void ArchiveTable::fill(QTableWidget *table, const QVector<ArchiveRecord> &records, Columns columns)
{
    const bool search = columns == Columns::Search;
    const QStringList titles = search ? searchTitles() : RecallReport::columnTitles();
    // clearContents() deletes the old items but keeps the row and column counts, which the next
    // lines reset from the new titles and records.
    table->clearContents();
    table->setColumnCount(titles.size());
    table->setHorizontalHeaderLabels(titles);
    table->setRowCount(records.size());
    for (int row = 0; row < records.size(); ++row) {
        const ArchiveRecord &record = records[row];
        const QStringList cells = search ? searchCells(record) : RecallReport::cells(record);
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (record.missing) {
                item->setForeground(QBrush(Qt::red));
                item->setToolTip(tr("Il file non si trova più in %1").arg(record.path));
            }
            table->setItem(row, column, item);
        }
        // Replaces the last cell's text with the short name. For a missing file the red tooltip
        // set above stays, because showFileName() sets its own tooltip only for files that are
        // present.
        showFileName(table->item(row, cells.size() - 1), record);
        table->item(row, 0)->setData(Qt::UserRole, record.path);
        table->item(row, 0)->setData(missingRole, record.missing);
    }
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
}

QString ArchiveTable::pathOfRow(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool ArchiveTable::isMissing(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    return item && item->data(missingRole).toBool();
}
