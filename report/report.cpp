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

namespace {

const char *const logoResource = ":/images/Logo_QX.png";

ReportPageLayout pageLayoutOf(QPrinter *printer)
{
    const QRectF printable = printer->pageLayout().paintRect(QPageLayout::Inch);
    return ReportPageLayout(printable.size(), printer->resolution());
}

} // namespace

Report::Report(const QString &owner, const QString &serial, const Acquisition &acquisition,
               const QList<Graph *> &graphs)
    : owner(owner), serial(serial), acquisition(acquisition), graphs(graphs)
{
}

bool Report::printOn(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const ReportPageLayout layout = pageLayoutOf(printer);
    const QString family = painter.font().family();
    for (int i = 0; i < graphs.size(); ++i) {
        // A plot whose tab was never shown may still show the implant as it
        // was created: opening a file fills the implants in place. The page
        // draws the implant's band, axes and curve as they are now.
        graphs.at(i)->redraw();
        paintHeader(&painter, layout, family, i);
        ReportPart::paint(&painter, layout.implantRect(), *graphs.at(i), acquisition);
        if (i + 1 < graphs.size())
            printer->newPage();
    }
    return painter.end();
}

void Report::paintHeader(QPainter *painter, const ReportPageLayout &layout, const QString &family,
                         int page) const
{
    painter->setFont(ReportFont::of(family, ReportFont::headerPointSize));
    painter->drawText(layout.ownerRect(), Qt::AlignHCenter | Qt::AlignTop, owner);
    const int ownerLetterHeight = painter->fontMetrics().boundingRect(QStringLiteral("A")).height();

    painter->setFont(ReportFont::of(family, ReportFont::textPointSize));
    painter->drawText(layout.serialRect(ownerLetterHeight), Qt::AlignHCenter | Qt::AlignTop,
                      serial);

    const QPixmap logo(QString::fromLatin1(logoResource));
    int logoWidth = 0;
    if (!logo.isNull()) {
        const QPixmap scaled = logo.scaledToHeight(layout.logoHeight(), Qt::SmoothTransformation);
        painter->drawPixmap(QPointF(0, layout.top()), scaled);
        logoWidth = scaled.width();
    }
    paintMeasures(painter, layout, ownerLetterHeight, logoWidth, page);

    painter->setFont(ReportFont::of(family, ReportFont::textPointSize));
    painter->drawText(layout.pageNumberRect(), Qt::AlignRight | Qt::AlignTop,
                      QStringLiteral("%1/%2").arg(page + 1).arg(graphs.size()));
}

// The band, the time above the reference, final and mean torque, integral,
// insertion time and verdict of the page's implant, in the free space of the
// header under the serial line.
void Report::paintMeasures(QPainter *painter, const ReportPageLayout &layout, int ownerLetterHeight,
                           int logoWidth, int page) const
{
    const Implant &implant = *graphs.at(page)->implant();
    const InsertionMeasures measures = implant.measures();
    const QString line =
        MeasuresText::reportLine(measures, implant.verdict(measures), implant.tolerance);
    const int lineHeight = painter->fontMetrics().boundingRect(QStringLiteral("A")).height();
    painter->drawText(layout.measuresRect(ownerLetterHeight, lineHeight, logoWidth),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, line);
}
