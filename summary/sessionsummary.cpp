#include "summary/sessionsummary.h"

#include "graph/datacurve.h"
#include "graph/graph.h"
#include "graph/sampleseries.h"
#include "graph/timescaledraw.h"
#include "measures/implantmeasures.h"
#include "measures/measurestext.h"
#include "report/reportfont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_renderer.h>

namespace {

// Shares of the page width taken by the table's columns, left to right.
const double columnShares[] = {0.03, 0.07, 0.07, 0.13, 0.13, 0.1, 0.1, 0.22, 0.15};
const int columnCount = int(sizeof(columnShares) / sizeof(columnShares[0]));
// The table never takes more than this share of the page below the header,
// so that the curves keep room; with many implants the text gets smaller.
const double tableShare = 0.45;
const int smallestPointSize = 7;
// Past this many curves the legend would not fit beside the plot; the table's
// colour swatches tell the curves apart.
const int mostLegendEntries = 12;

QString implantName(int index)
{
    return QCoreApplication::translate("MainWindow", "Imp %1").arg(index + 1);
}

QStringList headings()
{
    return {QString(),
            SessionSummary::tr("Impianto"),
            SessionSummary::tr("Settore"),
            SessionSummary::tr("Codice"),
            SessionSummary::tr("Lotto"),
            SessionSummary::tr("Picco (Ncm)"),
            SessionSummary::tr("Finale (Ncm)"),
            MeasuresText::integralLabel(),
            MeasuresText::verdictLabel()};
}

QVector<QRectF> cells(const QRectF &row)
{
    QVector<QRectF> result;
    double x = row.left();
    for (double share : columnShares) {
        const double width = share * row.width();
        result.append(QRectF(x, row.top(), width, row.height()));
        x += width;
    }
    return result;
}

void drawCell(QPainter *painter, const QRectF &cell, const QString &text)
{
    const double pad = cell.height() * 0.15;
    painter->drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The first column holds the colour swatch, not text.
void drawRowTexts(QPainter *painter, const QVector<QRectF> &rowCells, const QStringList &texts)
{
    for (int c = 1; c < columnCount && c < texts.size(); ++c)
        drawCell(painter, rowCells.at(c), texts.at(c));
}

} // namespace

SessionSummary::SessionSummary(const QString &owner, const QString &doctor, const QString &patient,
                               const QList<Graph *> &graphs)
    : owner(owner), doctor(doctor), patient(patient), graphs(graphs)
{
}

QDate SessionSummary::date() const
{
    QDate earliest;
    for (const Graph *graph : graphs) {
        if (!ImplantMeasures::of(*graph).hasInsertion())
            continue;
        const QDate day = graph->dateTime.date();
        if (day.isValid() && (!earliest.isValid() || day < earliest))
            earliest = day;
    }
    if (!earliest.isValid() && !graphs.isEmpty())
        earliest = graphs.first()->dateTime.date();
    return earliest;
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

// Title and owner centred, then doctor, patient and date on one line.
double SessionSummary::paintHeader(QPainter *painter, const QRectF &page) const
{
    const QString family = painter->font().family();
    painter->setFont(ReportFont::of(family, ReportFont::headerPointSize));
    const double titleHeight = QFontMetricsF(painter->font(), painter->device()).height();
    QRectF line(page.left(), page.top(), page.width(), titleHeight);
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, tr("Riepilogo seduta"));

    painter->setFont(ReportFont::of(family, ReportFont::textPointSize));
    const double textHeight = QFontMetricsF(painter->font(), painter->device()).height();
    line = QRectF(page.left(), line.bottom(), page.width(), textHeight);
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, owner);

    line.translate(0, textHeight * 1.5);
    const QString entry = QStringLiteral("%1 %2");
    const QStringList people{
        entry.arg(Graph::tr("Dottor:"), doctor), entry.arg(Graph::tr("Sig/ra:"), patient),
        entry.arg(Graph::tr("Data:"), date().toString(QStringLiteral("dd-MM-yyyy")))};
    painter->drawText(line, Qt::AlignLeft | Qt::AlignTop, people.join(QStringLiteral("      ")));
    return line.bottom() + textHeight * 0.5;
}

// A heading row and one row per implant, ruled, with a swatch of the curve's
// colour and the verdict in its colour. With many implants the text gets
// smaller, then the rows go on in further blocks side by side, each with its
// heading, so that the page keeps room for the curves. Returns where the
// table ends.
double SessionSummary::paintTable(QPainter *painter, const QRectF &area) const
{
    const QString family = painter->font().family();
    const double room = area.height() * tableShare;
    int pointSize = ReportFont::textPointSize;
    double rowHeight = 0.0;
    for (;; --pointSize) {
        painter->setFont(ReportFont::of(family, pointSize));
        rowHeight = QFontMetricsF(painter->font(), painter->device()).height() * 1.3;
        if ((graphs.size() + 1) * rowHeight <= room || pointSize <= smallestPointSize)
            break;
    }
    const int rowsPerBlock = std::max(1, int(room / rowHeight) - 1);
    const int blocks = std::max(1, int((graphs.size() + rowsPerBlock - 1) / rowsPerBlock));
    const double blockWidth = area.width() / blocks;

    double bottom = area.top();
    for (int block = 0; block < blocks; ++block) {
        const int first = block * rowsPerBlock;
        const int last = std::min(int(graphs.size()), first + rowsPerBlock);
        const QRectF blockArea(area.left() + block * blockWidth, area.top(), blockWidth,
                               area.height());
        bottom = std::max(bottom, paintRows(painter, blockArea, rowHeight, first, last));
    }
    return bottom;
}

double SessionSummary::paintRows(QPainter *painter, const QRectF &area, double rowHeight, int first,
                                 int last) const
{
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    QRectF row(area.left(), area.top(), area.width(), rowHeight);
    drawRowTexts(painter, cells(row), headings());
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    for (int i = first; i < last; ++i) {
        row.translate(0, rowHeight);
        const Graph &graph = *graphs.at(i);
        const InsertionMeasures measures = ImplantMeasures::of(graph);
        const Verdict::Kind verdict = ImplantMeasures::verdictOf(graph, measures);
        const QVector<QRectF> rowCells = cells(row);

        const double inset = rowHeight * 0.2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(graph.color);
        painter->drawRect(rowCells.first().adjusted(inset, inset, -inset, -inset));
        painter->setBrush(brush);
        painter->setPen(pen);

        drawRowTexts(painter, rowCells,
                     {QString(), implantName(i), graph.sector, graph.code, graph.lot,
                      MeasuresText::number(graph.peak),
                      MeasuresText::number(measures.finalTorque()),
                      MeasuresText::number(measures.integral())});
        if (verdict != Verdict::None)
            painter->setPen(Verdict::colour(verdict));
        drawCell(painter, rowCells.last(), MeasuresText::verdict(verdict));
        painter->setPen(pen);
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
    plot.setAxisTitle(QwtPlot::xBottom, Graph::tr("Tempo") + QStringLiteral(" (mm:ss)"));
    plot.setAxisTitle(QwtPlot::yLeft, Graph::tr("Torque") + QStringLiteral(" (Ncm)"));
    plot.setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw(QTime(0, 0, 0, 0)));
    if (graphs.size() <= mostLegendEntries)
        plot.insertLegend(new QwtLegend, QwtPlot::RightLegend);

    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(Qt::lightGray, 0, Qt::SolidLine));
    grid->attach(&plot);

    // A line of about a third of a millimetre, whatever the resolution.
    const double lineWidth = std::max(1.0, painter->device()->logicalDpiX() / 75.0);
    for (int i = 0; i < graphs.size(); ++i) {
        const Graph *graph = graphs.at(i);
        auto *curve = new DataCurve(implantName(i));
        curve->setPen(QPen(graph->color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        curve->setData(new SampleSeries(&graph->times, &graph->torques));
        curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
        curve->attach(&plot);
    }
    plot.replot();
    QwtPlotRenderer().render(&plot, painter, area);
}
