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

// Draws one box's labels and values, one entry per line step; the values
// start where the box's measuring text ends.
class BoxWriter
{
public:
    BoxWriter(QPainter *painter, const ReportPartLayout &layout, ReportPartLayout::Box box,
              int lines, const QString &measuringLabel, int flags)
        : painter(painter)
        , layout(layout)
        , flags(flags)
        , label(layout.labelRect(box, lines))
        , value(layout.valueRect(label, measuredWidth(painter, measuringLabel)))
    {
    }

    void write(const QString &labelText, const QString &valueText)
    {
        painter->drawText(label, flags, labelText + QLatin1Char(' '));
        painter->drawText(value, flags, valueText);
    }

    void moveDown(int lines)
    {
        label = layout.linesDown(label, lines);
        value = layout.linesDown(value, lines);
    }

private:
    static int measuredWidth(QPainter *painter, const QString &measuringLabel)
    {
        return painter->fontMetrics().boundingRect(measuringLabel + QLatin1Char('_')).width();
    }

    QPainter *painter;
    const ReportPartLayout &layout;
    int flags;
    QRectF label;
    QRectF value;
};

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

void ReportPart::paint(QPainter *painter, const QRect &rect, const Graph &graph,
                       const Acquisition &acquisition)
{
    const Implant &implant = *graph.implant();
    painter->setFont(ReportFont::of(painter->font().family(), ReportFont::textPointSize));
    const ReportPartLayout layout(
        rect, painter->fontMetrics().boundingRect(QStringLiteral("A")).height());

    // The renderer restores the painter when it is done.
    QwtPlotRenderer().render(graph.plot(), painter, layout.plotRect());
    drawBoxFrames(painter, layout);

    BoxWriter people(painter, layout, ReportPartLayout::Left, 1, tr("Sig/ra:"), oneLineLeftTop);
    people.write(tr("Dottor:"), acquisition.doctor());
    people.moveDown(1);
    people.write(tr("Sig/ra:"), acquisition.patient());
    people.moveDown(2);
    people.write(tr("Data:"), MeasuresText::dateTime(implant.dateTime));

    BoxWriter parameters(painter, layout, ReportPartLayout::Middle, 4, tr("Torque max (Ncm):"),
                         oneLineLeftTop);
    parameters.write(tr("Settore anatomico:"), implant.sector);
    parameters.moveDown(1);
    parameters.write(tr("Codice prodotto:"), implant.code);
    parameters.moveDown(1);
    parameters.write(tr("Lotto prodotto:"), implant.lot);
    parameters.moveDown(1);
    parameters.write(tr("Torque max (Ncm):"),
                     torqueText(implant.peak, implant.averageSum, implant.averageCount));

    BoxWriter remarks(painter, layout, ReportPartLayout::Right, 4, tr("Note:"), wrappedTop);
    remarks.write(tr("Note:"), implant.notes);
}
