#include "report/report.h"

#include "graph/graph.h"
#include "report/reportfont.h"
#include "report/reportpagelayout.h"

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

Report::Report(const QString &owner, const QString &serial, const QList<Graph *> &graphs)
    : owner(owner), serial(serial), graphs(graphs)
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
        paintHeader(&painter, layout, family, i);
        graphs.at(i)->paintReport(&painter, layout.implantRect());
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
    if (!logo.isNull()) {
        painter->drawPixmap(QPointF(0, layout.top()),
                            logo.scaledToHeight(layout.logoHeight(), Qt::SmoothTransformation));
    }

    painter->setFont(ReportFont::of(family, ReportFont::textPointSize));
    painter->drawText(layout.pageNumberRect(), Qt::AlignRight | Qt::AlignTop,
                      QStringLiteral("%1/%2").arg(page + 1).arg(graphs.size()));
}
