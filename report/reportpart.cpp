// One implant's part of a report page: its plot and three boxes of data.
#include "report/reportpart.h"

#include "graph/graph.h"
#include "measures/measurestext.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "report/reportfont.h"
#include "report/reportpartlayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <memory>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

namespace {

const int oneLineLeftTop = Qt::AlignLeft | Qt::AlignTop;
const int wrappedTop = Qt::AlignTop | Qt::TextWordWrap;

QString torqueText(double peak, double averageSum, int averageCount)
{
    const double average = averageCount != 0 ? averageSum / averageCount : 0.0;
    if (averageCount != 0 && average > 0)
        return ReportPart::tr("%1 (media %2)")
            .arg(MeasuresText::number(peak), MeasuresText::number(average));
    return MeasuresText::number(peak);
}

// One line of a box: its label and value, and how many lines down from the
// box's first it goes.
struct BoxEntry
{
    QString label;
    QString value;
    int line;
};

// The width of a box's labels (with a trailing "_"), where its values start.
int labelColumn(const QFontMetrics &metrics, const QVector<BoxEntry> &entries)
{
    int width = 0;
    for (const BoxEntry &entry : entries)
        width = std::max(width, metrics.boundingRect(entry.label + QLatin1Char('_')).width());
    return width;
}

bool entriesFit(const QFontMetrics &metrics, const QVector<BoxEntry> &entries, double width)
{
    const int column = labelColumn(metrics, entries);
    for (const BoxEntry &entry : entries) {
        if (column + metrics.horizontalAdvance(entry.value) > width)
            return false;
    }
    return true;
}

// Draws one box's labels and values; a value still too long for the box at
// the smallest size is cut with an ellipsis.
void writeBox(QPainter *painter, const ReportPartLayout &layout, ReportPartLayout::Box box,
              const QVector<BoxEntry> &entries)
{
    const QFontMetrics metrics = painter->fontMetrics();
    const QRectF first = layout.labelRect(box, 1);
    const QRectF firstValue = layout.valueRect(first, labelColumn(metrics, entries));
    for (const BoxEntry &entry : entries) {
        const QRectF label = layout.linesDown(first, entry.line);
        const QRectF value = layout.linesDown(firstValue, entry.line);
        painter->drawText(label, oneLineLeftTop, entry.label + QLatin1Char(' '));
        painter->drawText(value, oneLineLeftTop,
                          metrics.elidedText(entry.value, Qt::ElideRight, int(value.width())));
    }
}

void drawBoxFrames(QPainter *painter, const ReportPartLayout &layout)
{
    const QBrush brush = painter->brush();
    painter->setBrush(Qt::NoBrush);
    for (auto box : {ReportPartLayout::Left, ReportPartLayout::Middle, ReportPartLayout::Right}) {
        painter->drawRoundedRect(layout.boxRect(box), ReportPartLayout::cornerRadius,
                                 ReportPartLayout::cornerRadius);
    }
    painter->setBrush(brush);
}

} // namespace

// The boxes' text in the largest size, up to the report's, at which every
// label and value fits its box.
void ReportPart::paint(QPainter *painter, const QRect &rect, const Graph &graph,
                       const Acquisition &acquisition)
{
    const Implant &implant = *graph.implant();
    const QVector<BoxEntry> people{
        {tr("Dottor:"), acquisition.doctor(), 0},
        {tr("Sig/ra:"), acquisition.patient(), 1},
        {tr("Data:"), MeasuresText::dateTime(implant.dateTime), 3},
    };
    const QVector<BoxEntry> parameters{
        {tr("Settore anatomico:"), implant.sector, 0},
        {tr("Codice prodotto:"), implant.code, 1},
        {tr("Lotto prodotto:"), implant.lot, 2},
        {tr("Torque max (Ncm):"),
         torqueText(implant.peak, implant.averageSum, implant.averageCount), 3},
    };

    const QFont base = painter->font();
    std::unique_ptr<ReportPartLayout> layout;
    for (int size = ReportFont::textPointSize; size >= ReportFont::smallestPointSize; --size) {
        painter->setFont(ReportFont::of(base, size));
        const QFontMetrics metrics = painter->fontMetrics();
        layout = std::make_unique<ReportPartLayout>(
            rect, metrics.boundingRect(QStringLiteral("A")).height());
        const double width = layout->labelRect(ReportPartLayout::Left, 1).width();
        if (entriesFit(metrics, people, width) && entriesFit(metrics, parameters, width))
            break;
    }

    // The renderer restores the painter when it is done.
    QwtPlotRenderer().render(graph.plot(), painter, layout->plotRect());
    drawBoxFrames(painter, *layout);
    writeBox(painter, *layout, ReportPartLayout::Left, people);
    writeBox(painter, *layout, ReportPartLayout::Middle, parameters);
    const QFontMetrics metrics = painter->fontMetrics();
    const QRectF notesLabel =
        layout->labelRect(ReportPartLayout::Right, ReportPartLayout::boxLines);
    const QRectF notes =
        layout->valueRect(notesLabel, metrics.boundingRect(tr("Note:") + QLatin1Char('_')).width());
    painter->drawText(notesLabel, wrappedTop, tr("Note:") + QLatin1Char(' '));
    painter->drawText(notes, wrappedTop, implant.notes);
}
