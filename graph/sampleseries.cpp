/*
 * Serves a curve's points straight from two external vectors of doubles and keeps their bounding
 * rectangle incrementally. boundingRect() extends the cached extremes over only the samples added
 * since its last call, while invalidate() forces a full rescan. The vectors are read through
 * pointers, so they must outlive the series.
 */
#include "graph/sampleseries.h"

#include <QtGlobal>
#include <cmath>

SampleSeries::SampleSeries(const QVector<double> *times, const QVector<double> *torques)
    : xs(times), ys(torques)
{
}

size_t SampleSeries::size() const
{
    const size_t n = static_cast<size_t>(storedSize());
    return n == 0 ? 2 : n;
}

QPointF SampleSeries::sample(size_t i) const
{
    if (storedSize() == 0)
        return QPointF(0.0, 0.0);
    // i comes from below size(), which equals storedSize() when samples exist, so it stays within
    // the shorter vector.
    const int k = static_cast<int>(i);
    return QPointF(xs->at(k), ys->at(k));
}

void SampleSeries::invalidate()
{
    boundsValid = false;
    ++revisionCount;
}

void SampleSeries::extendBounds(size_t from, size_t to) const
{
    const double *x = xs->constData();
    const double *y = ys->constData();
    for (size_t i = from; i < to; ++i) {
        // NaN and infinite samples are skipped and the rest are clamped to plus or minus
        // drawLimit; for example, a torque of 5e12 counts as 1e9.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            continue;
        const double cx = qBound(-drawLimit, x[i], drawLimit);
        const double cy = qBound(-drawLimit, y[i], drawLimit);
        if (!anyBounded) {
            minX = maxX = cx;
            minY = maxY = cy;
            anyBounded = true;
            continue;
        }
        minX = qMin(minX, cx);
        maxX = qMax(maxX, cx);
        minY = qMin(minY, cy);
        maxY = qMax(maxY, cy);
    }
    boundedCount = to;
}

QRectF SampleSeries::boundingRect() const
{
    const size_t n = static_cast<size_t>(storedSize());
    if (n == 0)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    // A stored count below boundedCount means samples were removed without invalidate(), so the
    // bounds restart from nothing, as after invalidate().
    if (!boundsValid || boundedCount > n) {
        anyBounded = false;
        boundedCount = 0;
        boundsValid = true;
    }
    if (boundedCount < n)
        extendBounds(boundedCount, n);
    // Reached only when every stored sample was non-finite.
    if (!anyBounded)
        return QRectF(1.0, 1.0, -2.0, -2.0); // Qwt's "no rectangle"
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}
