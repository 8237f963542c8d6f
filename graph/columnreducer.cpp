#include "graph/columnreducer.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {
// Up to this many points of a column are kept as they are.
const int maxKeptPerColumn = 4;

double columnOf(double x)
{
    if (x < -9e15 || x > 9e15)
        return std::floor(x);
    const double whole = static_cast<double>(static_cast<long long>(x));
    return whole > x ? whole - 1.0 : whole;
}
} // namespace

void ColumnReducer::add(const QPointF &p)
{
    if (!closed.isEmpty() && p.x() < latestX)
        ascending = false;
    latestX = p.x();
    const double c = columnOf(p.x());
    if (count > 0 && c != column) {
        appendReduced(closed);
        count = 0;
    }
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
    // Short columns pass unchanged, so that only dense columns are touched.
    if (count <= maxKeptPerColumn)
        closed.append(p);
}

// The open column's points in 'target' (it ends with the points passed
// through) become its reduced points.
void ColumnReducer::appendReduced(QPolygonF &target) const
{
    if (count <= maxKeptPerColumn)
        return;
    target.resize(target.size() - maxKeptPerColumn);
    target.append(first);
    const int lastIndex = count - 1;
    const bool lowFirst = lowIndex <= highIndex;
    const QPointF inner[2] = {lowFirst ? low : high, lowFirst ? high : low};
    const int innerIndex[2] = {lowFirst ? lowIndex : highIndex, lowFirst ? highIndex : lowIndex};
    int previous = 0;
    for (int k = 0; k < 2; ++k) {
        if (innerIndex[k] != previous && innerIndex[k] != lastIndex) {
            target.append(inner[k]);
            previous = innerIndex[k];
        }
    }
    target.append(last);
}

QPolygonF ColumnReducer::points() const
{
    QPolygonF result = closed;
    appendReduced(result);
    return result;
}

// Where the open column's points passed through begin in 'closed'.
int ColumnReducer::openColumnStart() const
{
    return closed.size() - qMin(count, maxKeptPerColumn);
}

QPolygonF ColumnReducer::points(int first) const
{
    QPolygonF result = closed.mid(qBound(0, first, openColumnStart()));
    appendReduced(result);
    return result;
}

// Points that came in ascending x (samples in time order) are searched by
// halves: each new strip of a long curve asks for this.
int ColumnReducer::countLeftOf(double x) const
{
    const auto begin = closed.cbegin();
    const auto end = begin + openColumnStart();
    if (ascending)
        return int(std::lower_bound(begin, end, x,
                                    [](const QPointF &p, double value) { return p.x() < value; }) -
                   begin);
    return int(std::find_if(begin, end, [x](const QPointF &p) { return !(p.x() < x); }) - begin);
}

void ColumnReducer::clear()
{
    closed.clear();
    count = 0;
    ascending = true;
}
