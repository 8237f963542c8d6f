#include "graph/columnreducer.h"

#include <cmath>

namespace {
// Above this many points a column is reduced; fewer are kept as they are.
const int maxKeptPerColumn = 4;
} // namespace

ColumnReducer::ColumnReducer(int expectedPoints)
{
    out.reserve(expectedPoints);
}

void ColumnReducer::add(const QPointF &p)
{
    const double c = std::floor(p.x());
    if (count > 0 && c != column)
        flushColumn();
    if (count == 0) {
        column = c;
        first = low = high = p;
        lowIndex = highIndex = 0;
    } else if (p.y() < low.y()) {
        low = p;
        lowIndex = count;
    } else if (p.y() > high.y()) {
        high = p;
        highIndex = count;
    }
    last = p;
    ++count;
    // Short columns are passed through unchanged, so only dense columns change.
    if (count <= maxKeptPerColumn)
        out.append(p);
}

void ColumnReducer::flushColumn()
{
    if (count > maxKeptPerColumn) {
        out.resize(out.size() - maxKeptPerColumn);
        out.append(first);
        const int lastIndex = count - 1;
        const bool lowFirst = lowIndex <= highIndex;
        const QPointF inner[2] = {lowFirst ? low : high, lowFirst ? high : low};
        const int innerIndex[2] = {lowFirst ? lowIndex : highIndex,
                                   lowFirst ? highIndex : lowIndex};
        int previous = 0;
        for (int k = 0; k < 2; ++k) {
            if (innerIndex[k] != previous && innerIndex[k] != lastIndex) {
                out.append(inner[k]);
                previous = innerIndex[k];
            }
        }
        out.append(last);
    }
    count = 0;
}

QPolygonF ColumnReducer::take()
{
    flushColumn();
    QPolygonF result;
    result.swap(out);
    return result;
}
