/*
 * Checks DataCurve, a QwtPlotCurve with a reduced drawing, by painting the same samples with it
 * and with a plain QwtPlotCurve on one shown plot and comparing the pictures. inkPerColumn boils a
 * canvas grab down to the top and bottom non-white pixel of each pixel column, so two drawings can
 * match without sharing every pixel. Further tests feed points that cannot be drawn, and check
 * that a curve kept across paints follows samples that grow, change and shrink.
 */
#include "graph/datacurve.h"
#include "graph/sampleseries.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <qwt_plot.h>

// The reduced drawing of a dense curve against Qwt's drawing of every point.
class TstDataCurve : public QObject
{
    Q_OBJECT

private slots:
    void densePictureMatchesFullDrawing_data();
    void densePictureMatchesFullDrawing();
    void pointsThatCannotBeDrawnAreSkipped();
    void keptLineFollowsTheSamples();
};

namespace {
struct ColumnInk
{
    // Both fields stay -1 until a non-white pixel is found, so two empty columns compare equal.
    int top = -1;
    int bottom = -1;
};

QVector<ColumnInk> inkPerColumn(const QImage &image)
{
    QVector<ColumnInk> columns(image.width());
    for (int x = 0; x < image.width(); ++x) {
        // Scanning down from the top, the first ink sets top and every later ink moves bottom, so
        // bottom ends on the lowest ink.
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)) == Qt::white)
                continue;
            if (columns[x].top < 0)
                columns[x].top = y;
            columns[x].bottom = y;
        }
    }
    return columns;
}

QImage render(QwtPlot *plot, QwtPlotCurve *curve, const QVector<QPointF> &points,
              const QBrush &brush)
{
    curve->setSamples(points);
    curve->setPen(QPen(Qt::black, 1));
    curve->setBrush(brush);
    curve->attach(plot);
    plot->replot();
    const QImage image = plot->canvas()->grab().toImage();
    // The curve is detached after the grab, so the next curve rendered on the same plot is drawn
    // alone.
    curve->detach();
    return image;
}
} // namespace

void TstDataCurve::densePictureMatchesFullDrawing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("filled");
    QTest::newRow("50 per column") << 20000 << false;
    QTest::newRow("250 per column") << 100000 << false;
    QTest::newRow("filled") << 20000 << true;
    QTest::newRow("sparse") << 150 << false;
}

void TstDataCurve::densePictureMatchesFullDrawing()
{
    QFETCH(int, count);
    QFETCH(bool, filled);
    QwtPlot plot;
    plot.setCanvasBackground(Qt::white);
    plot.resize(500, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setAxisScale(QwtPlot::xBottom, 0, 100);
    plot.setAxisScale(QwtPlot::yLeft, -60, 160);

    QVector<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double t = 100.0 * i / count;
        // A torque ramp with fast noise and a few spikes.
        const double noise = 15 * std::sin(i * 1.7) + ((i % 997) == 0 ? 60 : 0);
        points.append(QPointF(t, t + noise));
    }
    const QBrush brush = filled ? QBrush(Qt::gray) : QBrush();
    QwtPlotCurve full;
    // With point filtering off, Qwt draws every sample, which makes this the reference picture.
    full.setPaintAttribute(QwtPlotCurve::FilterPoints, false);
    DataCurve reduced(QStringLiteral("data"));
    const QVector<ColumnInk> expected = inkPerColumn(render(&plot, &full, points, brush));
    const QVector<ColumnInk> actual = inkPerColumn(render(&plot, &reduced, points, brush));
    int differing = 0;
    for (int x = 0; x < expected.size(); ++x) {
        // A column's top and bottom may each differ by one pixel; any larger gap counts as a
        // difference.
        if (qAbs(expected[x].top - actual[x].top) > 1 ||
            qAbs(expected[x].bottom - actual[x].bottom) > 1)
            ++differing;
    }
    QCOMPARE(differing, 0);
}

void TstDataCurve::pointsThatCannotBeDrawnAreSkipped()
{
    QwtPlot plot;
    plot.resize(300, 200);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setAxisScale(QwtPlot::xBottom, 0, 10);
    plot.setAxisScale(QwtPlot::yLeft, 0, 10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QVector<QPointF> points = {{1, 1},
                                     {2, nan},
                                     {3, inf},
                                     {nan, 4},
                                     {5, 1e300},
                                     {6, -1e300},
                                     {7, std::numeric_limits<double>::max()},
                                     {8, 8}};
    DataCurve curve(QStringLiteral("data"));
    const QImage image = render(&plot, &curve, points, QBrush(Qt::SolidPattern));
    QVERIFY(!image.isNull());
    // The line from the last finite point still reaches (8, 8).
    const QwtScaleMap x = plot.canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = plot.canvasMap(QwtPlot::yLeft);
    // The canvas maps turn plot units into canvas pixels, which is where the grab holds the point
    // (8, 8).
    const QPoint end(qRound(x.transform(8)), qRound(y.transform(8)));
    QVERIFY(QColor(image.pixel(end)) != QColor(Qt::white));
}

// The reduced line kept between paints must always paint what a curve drawn
// from scratch paints.
void TstDataCurve::keptLineFollowsTheSamples()
{
    QwtPlot plot;
    plot.setCanvasBackground(Qt::white);
    plot.resize(500, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setAxisScale(QwtPlot::xBottom, 0, 100);
    plot.setAxisScale(QwtPlot::yLeft, -20, 120);
    QVector<double> times;
    QVector<double> torques;
    // Each new sample continues the index k from the vectors' current size, so times stay 0.005 s
    // apart across calls: 3000 samples reach 14.995 s.
    auto append = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int k = times.size();
            times.append(k * 0.005);
            torques.append(k * 0.004 + 10 * std::sin(k * 0.9));
        }
    };
    auto paint = [&](QwtPlotCurve &curve) {
        curve.attach(&plot);
        plot.replot();
        const QImage image = plot.canvas()->grab().toImage();
        curve.detach();
        return image;
    };
    // A new DataCurve and series each time, painted once, give the picture the kept curve must
    // match pixel for pixel.
    auto fresh = [&] {
        DataCurve curve(QStringLiteral("fresh"));
        curve.setData(new SampleSeries(&times, &torques));
        return paint(curve);
    };
    DataCurve kept(QStringLiteral("data"));
    // The series is built on pointers to times and torques, and the kept curve is expected to show
    // later appends to them without another setData().
    auto *series = new SampleSeries(&times, &torques);
    kept.setData(series);

    append(3000);
    QCOMPARE(paint(kept), fresh());
    append(1);
    QCOMPARE(paint(kept), fresh());
    append(4000); // more samples in the open column and beyond
    QCOMPARE(paint(kept), fresh());
    // Narrowing the axis to 0..50 repaints the same 7001 samples, the last at 35 s, at a new pixel
    // scale.
    plot.setAxisScale(QwtPlot::xBottom, 0, 50);
    QCOMPARE(paint(kept), fresh());
    // Changed in place: only an invalidated series is read again.
    for (double &torque : torques)
        torque = 100 - torque;
    series->invalidate();
    QCOMPARE(paint(kept), fresh());
    // Fewer samples than were drawn.
    times.resize(100);
    torques.resize(100);
    // Nothing is invalidated here: the shrink must still be noticed when the kept curve paints.
    QCOMPARE(paint(kept), fresh());
}

QTEST_MAIN(TstDataCurve)
#include "tst_datacurve.moc"
