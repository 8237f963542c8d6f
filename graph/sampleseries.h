#ifndef VORNA_GRAPH_SAMPLESERIES_H
#define VORNA_GRAPH_SAMPLESERIES_H

#include <QPointF>
#include <QRectF>
#include <QVector>
#include <qwt_series_data.h>

// The samples of a graph as seen by its data curve: reads the time and torque
// vectors in place (no copy) and keeps their bounding rectangle up to date as
// samples are appended, so that an appended sample costs no full scan.
// With no sample at all it shows the two points (0, 0) and (0, 0).
class SampleSeries : public QwtSeriesData<QPointF>
{
public:
    // Farthest coordinate taken into the bounding rectangle: beyond it values
    // are clamped, so that scale computations stay finite.
    static constexpr double drawLimit = 1e9;

    SampleSeries(const QVector<double> *times, const QVector<double> *torques);

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;

    // Samples may have been changed or replaced: the next boundingRect() scans
    // them all again. Appending alone needs no call.
    void invalidate();
    // Changes with every invalidate(): what was derived from the samples
    // before may be stale, not just short of the appended ones.
    quint64 revision() const { return revisionCount; }

    // Stored samples (size() shows two when there are none).
    int storedSize() const { return qMin(xs->size(), ys->size()); }
    const double *timeData() const { return xs->constData(); }
    const double *torqueData() const { return ys->constData(); }

private:
    void extendBounds(size_t from, size_t to) const;

    const QVector<double> *xs;
    const QVector<double> *ys;
    quint64 revisionCount = 0;
    mutable size_t boundedCount = 0;
    mutable bool boundsValid = false;
    mutable double minX = 0.0;
    mutable double maxX = 0.0;
    mutable double minY = 0.0;
    mutable double maxY = 0.0;
    mutable bool anyBounded = false;
};

#endif
