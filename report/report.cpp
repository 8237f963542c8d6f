#include "report/report.h"

#include "graph/graph.h"
#include "measures/measurestext.h"
#include "model/implant.h"
#include "report/reportfont.h"
#include "report/reportpagelayout.h"
#include "report/reportpart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <algorithm>

namespace {

const char *const logoResource = ":/images/Logo_QX.png";

ReportPageLayout pageLayoutOf(QPrinter *printer)
{
    const QRectF printable = printer->pageLayout().paintRect(QPageLayout::Inch);
    return ReportPageLayout(printable.size(), printer->resolution());
}

} // namespace

Report::Report(const QString &owner, const QString &serial, const Acquisition &acquisition,
               const QList<Graph *> &graphs, const QFont &font)
    : owner(owner), serial(serial), acquisition(acquisition), graphs(graphs), font(font)
{
}

bool Report::printOn(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const ReportPageLayout layout = pageLayoutOf(printer);
    for (int i = 0; i < graphs.size(); ++i) {
        // A plot whose tab was never shown may still show the implant as it
        // was created: opening a file fills the implants in place. The page
        // draws the implant's band, axes and curve as they are now.
        graphs.at(i)->redraw();
        const int headerBottom = paintHeader(&painter, layout, i);
        ReportPart::paint(&painter, layout.implantRect(headerBottom), *graphs.at(i), acquisition);
        if (i + 1 < graphs.size())
            printer->newPage();
    }
    return painter.end();
}

int Report::paintHeader(QPainter *painter, const ReportPageLayout &layout, int page) const
{
    painter->setFont(ReportFont::of(font, ReportFont::headerPointSize));
    painter->drawText(layout.ownerRect(), Qt::AlignHCenter | Qt::AlignTop, owner);
    const int ownerLetterHeight = painter->fontMetrics().boundingRect(QStringLiteral("A")).height();

    painter->setFont(ReportFont::of(font, ReportFont::textPointSize));
    QRect drawn;
    painter->drawText(layout.serialRect(ownerLetterHeight), Qt::AlignHCenter | Qt::AlignTop, serial,
                      &drawn);
    int bottom = drawn.bottom();

    const QPixmap logo(QString::fromLatin1(logoResource));
    int logoWidth = 0;
    if (!logo.isNull()) {
        const QPixmap scaled = logo.scaledToHeight(layout.logoHeight(), Qt::SmoothTransformation);
        painter->drawPixmap(QPointF(0, layout.top()), scaled);
        logoWidth = scaled.width();
        bottom = std::max(bottom, int(layout.top()) + scaled.height());
    }
    bottom = std::max(bottom, paintMeasures(painter, layout, ownerLetterHeight, logoWidth, page));

    painter->drawText(layout.pageNumberRect(), Qt::AlignRight | Qt::AlignTop,
                      QStringLiteral("%1/%2").arg(page + 1).arg(graphs.size()));
    return bottom;
}

// The band, the time above the reference, final and mean torque, integral,
// insertion time and verdict of the page's implant, in the free space of the
// header under the serial line, on as many lines as the font needs. A line
// breaks between entries only: never inside one, not even at the hyphen of
// "coppia-tempo". Returns where the last line ends.
int Report::paintMeasures(QPainter *painter, const ReportPageLayout &layout, int ownerLetterHeight,
                          int logoWidth, int page) const
{
    const Implant &implant = *graphs.at(page)->implant();
    const InsertionMeasures measures = implant.measures();
    const QString separator = MeasuresText::reportLineSeparator();
    const QStringList entries =
        MeasuresText::reportLine(measures, implant.verdict(measures), implant.tolerance)
            .split(separator);
    const QFontMetrics metrics = painter->fontMetrics();
    const int lineHeight = metrics.boundingRect(QStringLiteral("A")).height();
    const QRect area = layout.measuresRect(ownerLetterHeight, lineHeight, logoWidth);

    QStringList lines;
    for (const QString &entry : entries) {
        const QString longer = lines.isEmpty() ? entry : lines.last() + separator + entry;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= area.width())
            lines.last() = longer;
        else
            lines << entry;
    }
    QRect line(area.left(), area.top(), area.width(), metrics.height());
    int bottom = area.top();
    for (const QString &text : qAsConst(lines)) {
        QRect drawn;
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text, &drawn);
        bottom = drawn.bottom();
        line.translate(0, metrics.lineSpacing());
    }
    return bottom;
}
