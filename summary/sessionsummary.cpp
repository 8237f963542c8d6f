#include "summary/sessionsummary.h"

#include "files/suggestedname.h"
#include "graph/datacurve.h"
#include "graph/graph.h"
#include "graph/sampleseries.h"
#include "graph/timescaledraw.h"
#include "graph/torquescaleengine.h"
#include "measures/measurestext.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "readouts/verdictcolours.h"
#include "report/reportfont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_renderer.h>

namespace {

// Swatch, implant, sector, code, lot, band, peak, final, integral, verdict.
const int columnCount = 10;
// The table takes at most the first of these shares of the page below the
// header, so that the curves keep room; with many implants the text gets
// smaller, and only then does the table take more.
const double tableShares[] = {0.45, 0.6, 0.72};
const int smallestPointSize = 7;
// Room on either side of a cell's text, in text heights: two columns'
// texts never read as one.
const double cellPad = 0.4;
// The heading row holds two lines of text.
const double headingRows = 1.6;
// Past this many curves the legend would not fit beside the plot; the table's
// colour swatches tell the curves apart.
const int mostLegendEntries = 12;

QStringList headings()
{
    return {QString(),
            SessionSummary::tr("Impianto"),
            SessionSummary::tr("Settore"),
            SessionSummary::tr("Codice"),
            SessionSummary::tr("Lotto"),
            MeasuresText::bandLabel(),
            SessionSummary::tr("Picco (Ncm)"),
            SessionSummary::tr("Finale (Ncm)"),
            SessionSummary::tr("Integrale (Ncm·s)"),
            MeasuresText::verdictLabel()};
}

QVector<QRectF> cells(const QRectF &row, const QVector<double> &widths)
{
    QVector<QRectF> result;
    double x = row.left();
    for (double width : widths) {
        result.append(QRectF(x, row.top(), width, row.height()));
        x += width;
    }
    return result;
}

QFont boldOf(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// What each column needs at the painter's font: its widest text, or the
// widest word of its heading (headings wrap), with some room on both sides.
QVector<double> naturalWidths(QPainter *painter, const QVector<SummaryRow> &rows)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    const QFontMetricsF boldMetrics(boldOf(painter->font()), painter->device());
    const double pad = 2 * cellPad * metrics.height() + 1.0;
    QVector<double> widths(columnCount, 0.0);
    widths[0] = metrics.height() * 1.3;
    const QStringList titles = headings();
    for (int c = 1; c < columnCount; ++c) {
        for (const QString &word : titles.at(c).split(QLatin1Char(' ')))
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(word));
    }
    for (const SummaryRow &row : rows) {
        for (int c = 1; c < columnCount; ++c) {
            const QFontMetricsF &used = c + 1 == columnCount ? boldMetrics : metrics;
            widths[c] = std::max(widths[c], used.horizontalAdvance(row.texts.at(c)));
        }
    }
    for (int c = 1; c < columnCount; ++c)
        widths[c] += pad;
    return widths;
}

QVector<double> scaledTo(QVector<double> widths, double total)
{
    const double natural = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
    for (double &width : widths)
        width *= total / natural;
    return widths;
}

// A text never runs into the next column: cut with an ellipsis when too long.
void drawCell(QPainter *painter, const QRectF &cell, const QString &text)
{
    const double pad = painter->fontMetrics().height() * cellPad;
    const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
    const QString shown =
        painter->fontMetrics().elidedText(text, Qt::ElideRight, int(inner.width()));
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// The first column holds the colour swatch, not text.
void drawRowTexts(QPainter *painter, const QVector<QRectF> &rowCells, const QStringList &texts)
{
    for (int c = 1; c < columnCount && c < texts.size(); ++c)
        drawCell(painter, rowCells.at(c), texts.at(c));
}

// Headings wrap inside their column (two lines at most), so that two of
// them never read as one.
void drawHeadings(QPainter *painter, const QVector<QRectF> &rowCells)
{
    const QStringList texts = headings();
    const double pad = painter->fontMetrics().height() * cellPad;
    for (int c = 1; c < columnCount && c < texts.size(); ++c)
        painter->drawText(rowCells.at(c).adjusted(pad, 0, -pad, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texts.at(c));
}

// The verdict in bold and in a dark shade of its colour: the word carries it
// on a grey-scale print.
void drawVerdict(QPainter *painter, const QRectF &cell, Verdict::Kind verdict)
{
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    if (verdict != Verdict::None) {
        painter->setPen(VerdictColours::inkColour(verdict));
        painter->setFont(boldOf(font));
    }
    drawCell(painter, cell, MeasuresText::verdict(verdict));
    painter->setFont(font);
    painter->setPen(pen);
}

} // namespace

SessionSummary::SessionSummary(const QString &owner, const Acquisition &acquisition,
                               const QFont &font)
    : owner(owner), acquisition(acquisition), font(font)
{
}

QDate SessionSummary::date() const
{
    return SuggestedName::sessionDate(acquisition);
}

QDateTime SessionSummary::dateTime() const
{
    QDateTime earliest;
    for (const Implant *implant : acquisition.implants()) {
        if (!implant->measures().hasInsertion() || !implant->dateTime.isValid())
            continue;
        if (!earliest.isValid() || implant->dateTime < earliest)
            earliest = implant->dateTime;
    }
    if (!earliest.isValid() && !acquisition.isEmpty())
        earliest = acquisition.at(0)->dateTime;
    return earliest;
}

QString SessionSummary::suggestedStem() const
{
    return SuggestedName::forSession(acquisition) + QLatin1Char('_') +
           tr("riepilogo", "the end of the summary's suggested file name");
}

bool SessionSummary::printOn(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QRectF page(QPointF(0, 0), printer->pageLayout().paintRect(QPageLayout::Inch).size() *
                                         printer->resolution());
    const double headerBottom = paintHeader(&painter, page);
    const QRectF rest(page.left(), headerBottom, page.width(), page.bottom() - headerBottom);
    const double tableBottom = paintTable(&painter, rest);
    const double gap = page.height() * 0.02;
    paintCurves(&painter, QRectF(page.left(), tableBottom + gap, page.width(),
                                 page.bottom() - tableBottom - gap));
    return painter.end();
}

// Title and owner centred, then doctor, patient and date on one line, or on
// more where the font is too wide for one. Returns where the text ends.
double SessionSummary::paintHeader(QPainter *painter, const QRectF &page) const
{
    painter->setFont(ReportFont::of(font, ReportFont::headerPointSize));
    const double titleHeight = QFontMetricsF(painter->font(), painter->device()).height();
    QRectF line(page.left(), page.top(), page.width(), titleHeight);
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, tr("Riepilogo seduta"));

    painter->setFont(ReportFont::of(font, ReportFont::textPointSize));
    const double textHeight = QFontMetricsF(painter->font(), painter->device()).height();
    line = QRectF(page.left(), line.bottom(), page.width(), textHeight);
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, owner);

    line.translate(0, textHeight * 1.5);
    const QString entry = QStringLiteral("%1 %2");
    const QStringList people{entry.arg(Graph::tr("Dottor:"), acquisition.doctor()),
                             entry.arg(Graph::tr("Sig/ra:"), acquisition.patient()),
                             entry.arg(Graph::tr("Data:"), MeasuresText::dateTime(dateTime()))};
    QStringList unbroken;
    for (const QString &text : people)
        unbroken << QString(text).replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    QRectF drawn;
    line.setBottom(page.bottom());
    painter->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      unbroken.join(QStringLiteral("      ")), &drawn);
    return drawn.bottom() + textHeight * 0.5;
}

// A heading row and one row per implant, ruled, with a swatch of the curve's
// colour and the verdict in its colour. With many implants the text gets
// smaller, then the rows go on in further blocks side by side, each with its
// heading, so that the page keeps room for the curves. Returns where the
// table ends.
double SessionSummary::paintTable(QPainter *painter, const QRectF &area) const
{
    const QVector<SummaryRow> rows = tableRows();
    const int count = std::max(1, int(rows.size()));
    double rowHeight = 0.0;
    int blocks = 1;
    int rowsPerBlock = count;
    QVector<double> widths;
    // The largest text whose blocks of rows fit side by side in the table's
    // share of the page; with many implants the table takes more of it.
    const auto fits = [&](double share, int pointSize) {
        painter->setFont(ReportFont::of(font, pointSize));
        rowHeight = QFontMetricsF(painter->font(), painter->device()).height() * 1.3;
        rowsPerBlock = std::max(1, int(area.height() * share / rowHeight - headingRows));
        blocks = (count + rowsPerBlock - 1) / rowsPerBlock;
        widths = naturalWidths(painter, rows);
        return blocks * std::accumulate(widths.cbegin(), widths.cend(), 0.0) <= area.width();
    };
    bool done = false;
    for (double share : tableShares) {
        for (int size = ReportFont::textPointSize; size >= smallestPointSize && !done; --size)
            done = fits(share, size);
        if (done)
            break;
    }
    if (!done) // cut with ellipses rather than leave the page
        fits(tableShares[std::size(tableShares) - 1], smallestPointSize);
    const double blockWidth = area.width() / blocks;
    widths = scaledTo(widths, blockWidth);

    double bottom = area.top();
    for (int block = 0; block < blocks; ++block) {
        const int first = block * rowsPerBlock;
        const int last = std::min(int(rows.size()), first + rowsPerBlock);
        const QRectF blockArea(area.left() + block * blockWidth, area.top(), blockWidth,
                               area.height());
        bottom = std::max(bottom, paintRows(painter, blockArea, rowHeight, widths,
                                            rows.mid(first, last - first)));
    }
    return bottom;
}

QVector<SummaryRow> SessionSummary::tableRows() const
{
    QVector<SummaryRow> rows;
    for (int i = 0; i < acquisition.size(); ++i) {
        const Implant &implant = *acquisition.at(i);
        const InsertionMeasures measures = implant.measures();
        const Verdict::Kind verdict = implant.verdict(measures);
        rows.append(
            {QColor::fromRgba(implant.color),
             {QString(), Acquisition::implantLabel(i), implant.sector, implant.code, implant.lot,
              MeasuresText::band(implant.reference, implant.tolerance),
              MeasuresText::number(implant.peak), MeasuresText::number(measures.finalTorque()),
              MeasuresText::number(measures.integral()), MeasuresText::verdict(verdict)},
             verdict});
    }
    return rows;
}

double SessionSummary::paintRows(QPainter *painter, const QRectF &area, double rowHeight,
                                 const QVector<double> &widths,
                                 const QVector<SummaryRow> &rows) const
{
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    QRectF row(area.left(), area.top(), area.width(), rowHeight * headingRows);
    drawHeadings(painter, cells(row, widths));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    row = QRectF(row.left(), row.bottom() - rowHeight, row.width(), rowHeight);
    for (const SummaryRow &line : rows) {
        row.translate(0, rowHeight);
        const QVector<QRectF> rowCells = cells(row, widths);

        const double inset = rowHeight * 0.2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(line.colour);
        painter->drawRect(rowCells.first().adjusted(inset, inset, -inset, -inset));
        painter->setBrush(brush);
        painter->setPen(pen);

        drawRowTexts(painter, rowCells, line.texts.mid(0, columnCount - 1));
        drawVerdict(painter, rowCells.last(), line.verdict);
        painter->drawLine(row.bottomLeft(), row.bottomRight());
    }
    return row.bottom();
}

// An off-screen plot with one curve per implant, rendered into the area.
void SessionSummary::paintCurves(QPainter *painter, const QRectF &area) const
{
    QwtPlot plot;
    QFont font = plot.axisFont(QwtPlot::xBottom);
    font.setPointSize(9);
    plot.setFont(font);
    plot.setCanvasBackground(Qt::white);
    plot.setAxisTitle(QwtPlot::xBottom, Graph::timeTitle());
    plot.setAxisTitle(QwtPlot::yLeft, Graph::torqueTitle());
    plot.setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw(QTime(0, 0, 0, 0)));
    plot.setAxisScaleEngine(QwtPlot::yLeft, new TorqueScaleEngine);
    if (acquisition.size() <= mostLegendEntries)
        plot.insertLegend(new QwtLegend, QwtPlot::RightLegend);

    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(Qt::lightGray, 0, Qt::SolidLine));
    grid->attach(&plot);

    // A line of about a third of a millimetre, whatever the resolution.
    const double lineWidth = std::max(1.0, painter->device()->logicalDpiX() / 75.0);
    for (int i = 0; i < acquisition.size(); ++i) {
        const Implant *implant = acquisition.at(i);
        auto *curve = new DataCurve(Acquisition::implantLabel(i));
        curve->setPen(QPen(QColor::fromRgba(implant->color), lineWidth, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin));
        curve->setData(new SampleSeries(&implant->times, &implant->torques));
        curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
        curve->attach(&plot);
    }
    plot.replot();
    QwtPlotRenderer().render(&plot, painter, area);
}
