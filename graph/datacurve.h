#ifndef VORNA_GRAPH_DATACURVE_H
#define VORNA_GRAPH_DATACURVE_H

#include "graph/columnreducer.h"

#include <qwt_interval.h>
#include <qwt_plot_curve.h>

class SampleSeries;

// The curve of the samples. Its lines are drawn reduced to what each pixel
// column can show, so painting costs what the plot's width costs; points that
// cannot be drawn (not finite) are skipped. On a SampleSeries the reduced line
// is kept between paints and only appended samples are added to it, as long as
// the scales stay the same and the series was not invalidated. A paint clipped
// to a strip of the canvas strokes and fills only the stretch of the line that
// can reach the strip, so a strip costs the same at any length of curve.
class DataCurve : public QwtPlotCurve
{
public:
    explicit DataCurve(const QString &title);

    // How far the stroke of a pen reaches beyond its line's points: half the
    // width at a cap, up to the miter limit (in widths) at a miter join.
    static double penReach(const QPen &pen);

    // The paint x range, in whole pixel columns, over which appending the
    // samples from..to changes the drawn line: their own columns and the column
    // of the sample before them, whose reduced points they may replace. Invalid
    // when a point cannot be placed (not finite): then the whole width may have
    // changed.
    QwtInterval appendedColumns(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
                                int to) const;

    // Largest paint coordinate handed on to clipping: far-off points are pulled
    // in to it, which moves nothing visible but keeps the arithmetic finite.
    static constexpr double paintLimit = 1e7;

protected:
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;

private:
    struct Mapping
    {
        double x[4];
        double y[4];
        bool round;
        bool operator==(const Mapping &other) const;
    };

    QPolygonF reducedPolyline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from, int to,
                              bool roundPoints, double left) const;
    void feed(ColumnReducer &reducer, const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from,
              int to, bool roundPoints) const;
    bool cacheFits(const SampleSeries *series, const Mapping &mapping, int to) const;
    static int stretchStart(int leftCount);
    static void dropAfter(QPolygonF &polyline, double right);
    static void drawPieces(QPainter *painter, const QPolygonF &polyline, const QRectF &clipRect);
    static constexpr int pieceSegments = 6;

    mutable ColumnReducer cache;
    mutable Mapping cacheMapping{};
    mutable const SampleSeries *cacheSeries = nullptr;
    mutable quint64 cacheRevision = 0;
    mutable int cacheEnd = -1; // one past the last sample fed
};

#endif
