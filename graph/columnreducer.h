#ifndef VORNA_GRAPH_COLUMNREDUCER_H
#define VORNA_GRAPH_COLUMNREDUCER_H

#include <QPointF>
#include <QPolygonF>

// Thins a polyline in paint coordinates to what a pixel grid can show: of each
// run of consecutive points on one pixel column it keeps the first, the
// minimum, the maximum and the last, in their original order. The picture stays
// the same at pixel level while its size follows the number of columns.
class ColumnReducer
{
public:
    explicit ColumnReducer(int expectedPoints = 0);

    void add(const QPointF &p);
    QPolygonF take();

private:
    void flushColumn();

    QPolygonF out;
    double column = 0.0;
    int count = 0;
    QPointF first;
    QPointF last;
    QPointF low;
    QPointF high;
    int lowIndex = 0;
    int highIndex = 0;
};

#endif
