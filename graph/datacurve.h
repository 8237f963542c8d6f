#ifndef VORNA_GRAPH_DATACURVE_H
#define VORNA_GRAPH_DATACURVE_H

#include <qwt_plot_curve.h>

// The curve of the samples. Its lines are drawn reduced to what each pixel
// column can show, so a long acquisition paints in time proportional to the
// plot's width; points that cannot be drawn (not finite) are skipped.
class DataCurve : public QwtPlotCurve
{
public:
    explicit DataCurve(const QString &title);

    // Largest paint coordinate handed on to clipping: far-off points are pulled
    // in to it, which moves nothing visible but keeps the arithmetic finite.
    static constexpr double paintLimit = 1e7;

protected:
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;

private:
    QPolygonF reducedPolyline(const QwtScaleMap &xMap, const QwtScaleMap &yMap, int from, int to,
                              bool roundPoints) const;
};

#endif
