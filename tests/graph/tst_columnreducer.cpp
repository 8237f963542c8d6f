/*
 * Checks ColumnReducer, which takes points one at a time and keeps a thinned line. By the rows
 * below, a column is a run of consecutive points with the same floor of x. A run of more than four
 * points is cut to its first, lowest, highest and last points, in their own order. points(first)
 * gives a tail of the line and countLeftOf(x) a count of its leading points, and both are checked
 * against the full line from points().
 */
#include "graph/columnreducer.h"

#include <QtTest>

class TstColumnReducer : public QObject
{
    Q_OBJECT

private slots:
    void reduce_data();
    void reduce();
    void denseColumnsKeepMinAndMax();
    void tailFromAPoint();
    void countLeftOf_data();
    void countLeftOf();
};

using Points = QVector<QPointF>;

void TstColumnReducer::reduce_data()
{
    QTest::addColumn<Points>("input");
    QTest::addColumn<Points>("expected");
    QTest::newRow("empty") << Points{} << Points{};
    QTest::newRow("one point per column passes")
        << Points{{0.5, 1}, {1.5, 9}, {2.5, 3}} << Points{{0.5, 1}, {1.5, 9}, {2.5, 3}};
    QTest::newRow("four in a column pass") << Points{{1.0, 5}, {1.2, 1}, {1.4, 9}, {1.6, 4}}
                                           << Points{{1.0, 5}, {1.2, 1}, {1.4, 9}, {1.6, 4}};
    // Column 1 holds seven points: first y 5 at 1.0, lowest y 1 at 1.2, highest y 9 at 1.4 and
    // last y 4 at 1.9. The other three are dropped.
    QTest::newRow("dense column: first, min, max, last")
        << Points{{1.0, 5}, {1.1, 6}, {1.2, 1}, {1.3, 7}, {1.4, 9}, {1.5, 3}, {1.9, 4}}
        << Points{{1.0, 5}, {1.2, 1}, {1.4, 9}, {1.9, 4}};
    // Here the highest point (9 at 3.1) comes before the lowest (1 at 3.3), and the output keeps
    // that order rather than putting min before max.
    QTest::newRow("max before min keeps order")
        << Points{{3.0, 5}, {3.1, 9}, {3.2, 6}, {3.3, 1}, {3.4, 2}, {3.5, 3}}
        << Points{{3.0, 5}, {3.1, 9}, {3.3, 1}, {3.5, 3}};
    // The first point is also the lowest and the last is also the highest, so the column shrinks
    // to two points, not four.
    QTest::newRow("extremes at the ends are not repeated")
        << Points{{2.0, 0}, {2.1, 5}, {2.2, 4}, {2.3, 3}, {2.4, 2}, {2.5, 9}}
        << Points{{2.0, 0}, {2.5, 9}};
    // Column 1 is left for column 2 and then entered again, so each visit is its own one-point run
    // and nothing is merged.
    QTest::newRow("columns are runs, revisits start a new run")
        << Points{{1.1, 1}, {2.1, 2}, {1.2, 3}} << Points{{1.1, 1}, {2.1, 2}, {1.2, 3}};
    // By floor, -0.5 to -0.1 is column -1 with five points, cut to y 1, 8, 0 and 3 in order, so
    // (-0.2, 2) is dropped; (0.0, 4) opens column 0.
    QTest::newRow("negative columns")
        << Points{{-0.5, 1}, {-0.4, 8}, {-0.3, 0}, {-0.2, 2}, {-0.1, 3}, {0.0, 4}}
        << Points{{-0.5, 1}, {-0.4, 8}, {-0.3, 0}, {-0.1, 3}, {0.0, 4}};
}

void TstColumnReducer::reduce()
{
    QFETCH(Points, input);
    QFETCH(Points, expected);
    ColumnReducer reducer;
    for (const QPointF &p : input)
        reducer.add(p);
    QCOMPARE(Points(reducer.points()), expected);
}

void TstColumnReducer::denseColumnsKeepMinAndMax()
{
    // 100,000 points over 200 columns: a few points survive per column, and
    // every column's lowest and highest point is among them.
    const int n = 100000;
    const int columns = 200;
    ColumnReducer reducer;
    QVector<double> low(columns, 1e9), high(columns, -1e9);
    for (int i = 0; i < n; ++i) {
        // Here x = i / 500, so each of the 200 columns gets 500 consecutive points and x never
        // decreases.
        const double x = double(i) * columns / n;
        // The sine plus a sawtooth of period 97 spreads y within each column; at i = 0 both terms
        // are 0, which is why the first kept point is (0, 0).
        const double y = std::sin(i * 0.37) * 100 + (i % 97);
        const int c = int(x);
        low[c] = qMin(low[c], y);
        high[c] = qMax(high[c], y);
        reducer.add(QPointF(x, y));
    }
    const QPolygonF out = reducer.points();
    QVERIFY(out.size() <= 4 * columns);
    QVector<double> keptLow(columns, 1e9), keptHigh(columns, -1e9);
    for (const QPointF &p : out) {
        const int c = int(p.x());
        keptLow[c] = qMin(keptLow[c], p.y());
        keptHigh[c] = qMax(keptHigh[c], p.y());
    }
    QCOMPARE(keptLow, low);
    QCOMPARE(keptHigh, high);
    QCOMPARE(out.first(), QPointF(0, 0));
}

// A tail of the line is the whole line's, also while its last column is still
// open (and dense); the points counted left of x never reach into that column.
void TstColumnReducer::tailFromAPoint()
{
    ColumnReducer reducer;
    for (int i = 0; i < 40; ++i)
        reducer.add(QPointF(0.5 * i, i % 5));
    for (int i = 0; i < 7; ++i) // a dense last column, still open
        reducer.add(QPointF(20.0 + 0.1 * i, 10 - i));
    const QPolygonF whole = reducer.points();
    for (int first : {0, 1, 17, whole.size() - 5})
        QCOMPARE(reducer.points(first), whole.mid(first));
    QCOMPARE(reducer.countLeftOf(-1.0), 0);
    QCOMPARE(reducer.countLeftOf(10.0), 20);
    // With x past every point, the count stops where column 20 begins, so it is at most the forty
    // earlier points; a tail asked for two points later still starts there.
    const int open = reducer.countLeftOf(1e9);
    QVERIFY(open <= 40);
    QCOMPARE(reducer.points(open + 2), whole.mid(open)); // clamped to the open column
}

void TstColumnReducer::countLeftOf_data()
{
    QTest::addColumn<Points>("input");
    QTest::newRow("ascending, sparse") << Points{{0.5, 1}, {1.5, 2}, {2.5, 3}, {3.5, 4}};
    QTest::newRow("ascending, with equal x")
        << Points{{0.5, 1}, {1.5, 2}, {1.5, 3}, {1.5, 4}, {2.5, 5}, {2.5, 6}, {3.5, 7}};
    QTest::newRow("ascending, dense columns")
        << Points{{1.0, 5}, {1.1, 6}, {1.2, 1}, {1.3, 7}, {1.4, 9}, {1.5, 3}, {1.9, 4},
                  {2.0, 1}, {2.2, 8}, {2.4, 2}, {2.6, 7}, {2.8, 0}, {3.1, 1}};
    QTest::newRow("a step back") << Points{{0.5, 1}, {3.5, 2}, {1.5, 3}, {2.5, 4}, {4.5, 5}};
    QTest::newRow("descending") << Points{{9.5, 1}, {7.5, 2}, {5.5, 3}, {3.5, 4}, {1.5, 5}};
}

// Searched by halves or scanned, the count is that of the leading points of
// the line left of x, up to the open column.
void TstColumnReducer::countLeftOf()
{
    QFETCH(Points, input);
    ColumnReducer reducer;
    for (const QPointF &p : input)
        reducer.add(p);
    const QPolygonF line = reducer.points();
    const int open = reducer.countLeftOf(1e9);
    for (double x = -1.0; x <= 11.0; x += 0.25) {
        int leading = 0;
        // The expected count is the leading run of the full line left of x, ended by the first
        // point that is not. On the step-back row, x = 3 gives 1, though 1.5 and 2.5 also lie left
        // of 3.
        while (leading < open && line.at(leading).x() < x)
            ++leading;
        QCOMPARE(reducer.countLeftOf(x), leading);
    }
    reducer.clear();
    for (const QPointF &p : input)
        reducer.add(p);
    QCOMPARE(reducer.countLeftOf(1e9), open);
}

QTEST_MAIN(TstColumnReducer)
#include "tst_columnreducer.moc"
