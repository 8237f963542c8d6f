#ifndef VORNA_SUMMARY_SESSIONSUMMARY_H
#define VORNA_SUMMARY_SESSIONSUMMARY_H

#include "measures/verdict.h"
#include "report/reportfont.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class Acquisition;
class QPainter;
class QPrinter;
class QRectF;

// One implant's row of the summary's table: its colour, its texts column by
// column (the first, the swatch's, empty) and its verdict.
struct SummaryRow
{
    QColor colour;
    QStringList texts;
    Verdict::Kind verdict;
};

// One page for the whole session: doctor, patient and date, a table with a row
// per implant (sector, code, lot, band, peak, final torque, torque-time
// integral, verdict) and every curve overlaid in its colour on one time axis. Drawn the
// same way on a printer, a print preview or a PDF file.
class SessionSummary
{
    Q_DECLARE_TR_FUNCTIONS(SessionSummary)

public:
    // The summary written in the font's family.
    SessionSummary(const QString &owner, const Acquisition &acquisition,
                   const QFont &font = ReportFont::preferred());

    // The session's date: the earliest recorded insertion, else the first
    // implant's date.
    QDate date() const;
    // The date and time of that insertion, or of the first implant.
    QDateTime dateTime() const;
    // The stem of the file names offered for it: the report's (patient and
    // date) and a word of its own, so that the summary does not take the
    // report's name in the same folder.
    QString suggestedStem() const;

    // False when the printer could not be started or did not finish the job.
    bool printOn(QPrinter *printer) const;

private:
    double paintHeader(QPainter *painter, const QRectF &page) const;
    double paintTable(QPainter *painter, const QRectF &area) const;
    QVector<SummaryRow> tableRows() const;
    double paintRows(QPainter *painter, const QRectF &area, double rowHeight,
                     const QVector<double> &widths, const QVector<SummaryRow> &rows) const;
    void paintCurves(QPainter *painter, const QRectF &area) const;

    QString owner;
    const Acquisition &acquisition;
    QFont font;
};

#endif
