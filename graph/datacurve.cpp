#include "graph/datacurve.h"

#include "graph/columnreducer.h"

#include <QPainter>
#include <QtGlobal>
#include <cmath>
#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>

DataCurve::DataCurve(const QString &title) : QwtPlotCurve(title)
{
}

QPolygonF DataCurve::reducedPolyline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                                     int to, bool roundPoints) const
{
    const QwtSeriesData<QPointF> *series = data();
    ColumnReducer reducer(qMin(to - from + 1, 4096));
    for (int i = from; i <= to; ++i) {
        const QPointF s = series->sample(static_cast<size_t>(i));
        double x = xMap.transform(s.x());
        double y = yMap.transform(s.y());
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        x = qBound(-paintLimit, x, paintLimit);
        y = qBound(-paintLimit, y, paintLimit);
        if (roundPoints) {
            x = std::round(x);
            y = std::round(y);
        }
        reducer.add(QPointF(x, y));
    }
    return reducer.take();
}

void DataCurve::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &canvasRect, int from, int to) const
{
    if (from > to)
        return;
    const bool doFill = brush().style() != Qt::NoBrush && brush().color().alpha() > 0;
    const qreal pw = qMax(qreal(1.0), painter->pen().widthF());
    const QRectF clipRect = canvasRect.adjusted(-pw, -pw, pw, pw);

    QPolygonF polyline =
        reducedPolyline(xMap, yMap, from, to, QwtPainter::roundingAlignment(painter));
    if (doFill) {
        QPolygonF filled = polyline;
        fillCurve(painter, xMap, yMap, canvasRect, filled);
        if (painter->pen().style() == Qt::NoPen)
            return;
    }
    polyline = QwtClipper::clipPolygonF(clipRect, polyline, false);
    QwtPainter::drawPolyline(painter, polyline);
}
