#include "graph/datacurve.h"

#include "graph/sampleseries.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtGlobal>
#include <cmath>
#include <limits>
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

// Where the stretch that can show right of x = left starts, given how many
// leading points lie left of it: at the last of them, moved back to a piece
// boundary (see drawPieces()), so that its pieces are the whole line's own.
// Nothing is cut, so what is drawn inside keeps its exact pixels: the dropped
// points (with the fill's edges down to the baseline) lie wholly outside, and
// leave the fill's parity inside as it was.
int DataCurve::stretchStart(int leftCount)
{
    const int first = qMax(0, leftCount - 1);
    return first - first % pieceSegments;
}

// Drops the points after the first of the trailing ones right of x = right.
void DataCurve::dropAfter(QPolygonF &polyline, double right)
{
    int last = polyline.size() - 1;
    while (last >= 0 && polyline.at(last).x() > right)
        --last;
    if (last + 2 < polyline.size())
        polyline.resize(last + 2);
}

// The reduced polyline from the stretch that can show right of x = left on.
QPolygonF DataCurve::reducedPolyline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                                     int to, bool roundPoints, double left) const
{
    const auto *series = dynamic_cast<const SampleSeries *>(data());
    const bool linear = !xMap.transformation() && !yMap.transformation();
    if (from != 0 || !series || !linear) {
        ColumnReducer reducer;
        feed(reducer, xMap, yMap, from, to, roundPoints);
        return reducer.points(stretchStart(reducer.countLeftOf(left)));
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
    return cache.points(stretchStart(cache.countLeftOf(left)));
}

// On the raster engine Qwt strokes long polylines in pieces of a few segments
// (each piece with its own caps and dash pattern), which that engine handles
// faster. Here the pieces are cut from the reduced line before clipping, so
// that a stretch of it is drawn in the same pieces as the whole line.
void DataCurve::drawPieces(QPainter *painter, const QPolygonF &polyline, const QRectF &clipRect)
{
    const QPaintEngine *engine = painter->paintEngine();
    const bool inPieces =
        QwtPainter::polylineSplitting() && engine && engine->type() == QPaintEngine::Raster;
    if (!inPieces) {
        QwtPainter::drawPolyline(painter, QwtClipper::clipPolygonF(clipRect, polyline, false));
        return;
    }
    const int n = polyline.size();
    for (int i = 0; i < n; i += pieceSegments) {
        const int count = qMin(pieceSegments + 1, n - i);
        const QPolygonF piece = QwtClipper::clipPolygonF(clipRect, polyline.mid(i, count), false);
        if (!piece.isEmpty())
            painter->drawPolyline(piece);
    }
}

double DataCurve::penReach(const QPen &pen)
{
    const double width = qMax(1.0, pen.widthF());
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    return miter ? width * qMax(1.0, pen.miterLimit()) : width;
}

QwtInterval DataCurve::appendedColumns(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                                       int to) const
{
    const QwtSeriesData<QPointF> *series = data();
    const int count = static_cast<int>(series->size());
    from = qMax(0, from - 1);
    to = qMin(to, count - 1);
    if (from > to)
        return QwtInterval();
    double left = 0.0;
    double right = 0.0;
    for (int i = from; i <= to; ++i) {
        const QPointF s = series->sample(static_cast<size_t>(i));
        const double x = xMap.transform(s.x());
        if (!std::isfinite(x) || !std::isfinite(yMap.transform(s.y())))
            return QwtInterval();
        const double column = paintCoordinate(x, true);
        left = i == from ? column : qMin(left, column);
        right = i == from ? column : qMax(right, column);
    }
    return QwtInterval(left, right + 1.0);
}

void DataCurve::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &canvasRect, int from, int to) const
{
    if (from > to)
        return;
    const bool doFill = brush().style() != Qt::NoBrush && brush().color().alpha() > 0;
    const qreal pw = qMax(qreal(1.0), painter->pen().widthF());
    const QRectF clipRect = canvasRect.adjusted(-pw, -pw, pw, pw);

    // A clipped paint strokes and fills only the stretch of line that can
    // reach its clip.
    const bool clipped = painter->hasClipping();
    const QRectF clip = clipped ? painter->clipBoundingRect() : QRectF();
    const qreal reach = penReach(painter->pen()) + pw + 2;
    const double left = clipped ? clip.left() - reach : -std::numeric_limits<double>::infinity();
    QPolygonF polyline =
        reducedPolyline(xMap, yMap, from, to, QwtPainter::roundingAlignment(painter), left);
    if (clipped)
        dropAfter(polyline, clip.right() + reach);
    if (doFill) {
        QPolygonF filled = polyline;
        fillCurve(painter, xMap, yMap, canvasRect, filled);
        if (painter->pen().style() == Qt::NoPen)
            return;
    }
    drawPieces(painter, polyline, clipRect);
}
