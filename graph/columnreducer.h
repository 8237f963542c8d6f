#ifndef VORNA_GRAPH_COLUMNREDUCER_H
#define VORNA_GRAPH_COLUMNREDUCER_H

#include <QPointF>
#include <QPolygonF>

// Thins a polyline in paint coordinates to what a pixel grid can show: of each
// run of consecutive points on one pixel column it keeps the first, the
// minimum, the maximum and the last, in their original order. The picture stays
// the same at pixel level while its size follows the number of columns.
// Points can keep arriving after points() was read.
class ColumnReducer
{
public:
    void add(const QPointF &p);
    QPolygonF points() const; // the reduced polyline so far
    // points().mid(first), without copying what lies before 'first'.
    QPolygonF points(int first) const;
    // How many leading points of points() lie left of x (at most up to the
    // column still open, whose points may yet be replaced).
    int countLeftOf(double x) const;
    void clear();

private:
    void appendReduced(QPolygonF &target) const;
    int openColumnStart() const;

    QPolygonF closed; // columns already finished, plus the open one's first points
    double column = 0.0;
    int count = 0;
    QPointF first;
    QPointF last;
    QPointF low;
    QPointF high;
    int lowIndex = 0;
    int highIndex = 0;
    double latestX = 0.0;
    bool ascending = true; // every point so far at or right of the one before
};

#endif
