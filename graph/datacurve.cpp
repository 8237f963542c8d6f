#include "graph/datacurve.h"

#include "graph/sampleseries.h"

#include <QPainter>
#include <QtGlobal>
#include <cmath>
#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>

namespace {
// Rounds half up; cheaper than std::floor for values as bounded as these.
double roundedDown(double v)
{
    const double whole = static_cast<double>(static_cast<long long>(v));
    return whole > v ? whole - 1.0 : whole;
}

double paintCoordinate(double v, bool round)
{
    v = qBound(-DataCurve::paintLimit, v, DataCurve::paintLimit);
    return round ? roundedDown(v + 0.5) : v;
}
} // namespace

DataCurve::DataCurve(const QString &title) : QwtPlotCurve(title)
{
}

bool DataCurve::Mapping::operator==(const Mapping &other) const
{
    for (int i = 0; i < 4; ++i) {
        if (x[i] != other.x[i] || y[i] != other.y[i])
            return false;
    }
    return round == other.round;
}

void DataCurve::feed(ColumnReducer &reducer, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                     int from, int to, bool roundPoints) const
{
    const auto add = [&](double sx, double sy) {
        const double x = xMap.transform(sx);
        const double y = yMap.transform(sy);
        if (std::isfinite(x) && std::isfinite(y))
            reducer.add(QPointF(paintCoordinate(x, roundPoints), paintCoordinate(y, roundPoints)));
    };
    const auto *samples = dynamic_cast<const SampleSeries *>(data());
    if (samples && samples->storedSize() > to) {
        // Straight from the sample vectors: this loop runs over every sample
        // whenever the scales change.
        const double *times = samples->timeData();
        const double *torques = samples->torqueData();
        for (int i = from; i <= to; ++i)
            add(times[i], torques[i]);
        return;
    }
    const QwtSeriesData<QPointF> *series = data();
    for (int i = from; i <= to; ++i) {
        const QPointF s = series->sample(static_cast<size_t>(i));
        add(s.x(), s.y());
    }
}

bool DataCurve::cacheFits(const SampleSeries *series, const Mapping &mapping, int to) const
{
    return series == cacheSeries && series->revision() == cacheRevision &&
           mapping == cacheMapping && cacheEnd <= to + 1;
}

QPolygonF DataCurve::reducedPolyline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                                     int to, bool roundPoints) const
{
    const auto *series = dynamic_cast<const SampleSeries *>(data());
    const bool linear = !xMap.transformation() && !yMap.transformation();
    if (from != 0 || !series || !linear) {
        ColumnReducer reducer;
        feed(reducer, xMap, yMap, from, to, roundPoints);
        return reducer.points();
    }
    const Mapping mapping{{xMap.p1(), xMap.p2(), xMap.s1(), xMap.s2()},
                          {yMap.p1(), yMap.p2(), yMap.s1(), yMap.s2()},
                          roundPoints};
    if (!cacheFits(series, mapping, to)) {
        cache.clear();
        cacheSeries = series;
        cacheRevision = series->revision();
        cacheMapping = mapping;
        cacheEnd = 0;
    }
    feed(cache, xMap, yMap, cacheEnd, to, roundPoints);
    cacheEnd = to + 1;
    return cache.points();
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
