/*
 * Tests Graph, which draws an Implant's samples and reference lines on a QwtPlot. setupPlot() adds
 * the data, setpoint, upper and lower bound and anchor curves and a zoomer, setAveraging() adds or
 * removes a picker, and changes to the implant reach the plot on their own. Each test gets a fresh
 * CountingPlot, Implant and Graph from init(), and the plot's replots field counts repaints.
 * cleanup() deletes the graph, which takes the plot with it, before the implant. The tests cover
 * axis growth, band lines, which setters replot, zoom, direct edits of the sample vectors,
 * non-finite values and teardown order.
 */
#include "graph/graph.h"
#include "graph/myzoomer.h"
#include "graph/picker.h"
#include "helpers/countingplot.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QtTest>
#include <limits>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {
// Holds the bounds of the time axis and the distance between its first two major ticks.
struct Span
{
    double lower;
    double upper;
    double step;
};

Span timeAxis(const QwtPlot *plot)
{
    const QwtScaleDiv &div = plot->axisScaleDiv(QwtPlot::xBottom);
    const QList<double> ticks = div.ticks(QwtScaleDiv::MajorTick);
    // With fewer than two ticks, the step reads as 0.
    const double step = ticks.size() > 1 ? ticks.at(1) - ticks.at(0) : 0.0;
    return {div.lowerBound(), div.upperBound(), step};
}

QVector<QPointF> pointsOf(const QwtPlotCurve *curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points.append(curve->sample(i));
    return points;
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinite = std::numeric_limits<double>::infinity();
} // namespace

class TstGraph : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructionLeavesValuesUnset();
    void setupPlotValues();
    void firstRedraw();
    void timeAxisGrowsInHalfMinutes_data();
    void timeAxisGrowsInHalfMinutes();
    void clearedDataDrawsOneSample();
    void averagingStartsAFreshAverage();
    void averagingOffKeepsAccumulators();
    void settersThatReplot_data();
    void settersThatReplot();
    void lineWidthsReachReferenceCurves();
    void toleranceWiderThanReference();
    void roomAboveTheHighestLine_data();
    void roomAboveTheHighestLine();
    void zoomedInKeepsWindowUntilBase();
    void directChangesAreRescanned();
    void badSamplesDoNotBreakThePlot_data();
    void badSamplesDoNotBreakThePlot();
    void badReferenceDoesNotBreakThePlot_data();
    void badReferenceDoesNotBreakThePlot();
    void destructorTakesPicker();
    void plotDestroyedFirst();
    void retranslateSetsTitles();

private:
    CountingPlot *plot = nullptr;
    Implant *implant = nullptr;
    Graph *graph = nullptr;
};

void TstGraph::init()
{
    plot = new CountingPlot;
    // The plot is shown and exposed before the graph is built, so scale maps and grabs work on
    // real pixel sizes.
    plot->resize(1000, 500);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    implant = new Implant;
    graph = new Graph(plot, implant);
    // An empty QPen and QBrush form the curve style before setupPlot() builds the curves and
    // redraw() fills them.
    graph->setCurveStyle(QPen(), QBrush());
    graph->setupPlot();
    graph->redraw();
}

void TstGraph::cleanup()
{
    delete graph; // takes the plot
    graph = nullptr;
    plot = nullptr;
    // The implant is deleted only after the graph that was built on it.
    delete implant;
    implant = nullptr;
}

void TstGraph::constructionLeavesValuesUnset()
{
    Implant data;
    // The graph takes the new plot, just as cleanup() relies on for the shared one.
    Graph fresh(new QwtPlot, &data);
    QVERIFY(data.times.isEmpty());
    QVERIFY(!fresh.picker());
    QVERIFY(!fresh.dataCurve());
    fresh.redraw(); // harmless before setupPlot()
}

void TstGraph::setupPlotValues()
{
    QVERIFY(graph->zoomer());
    QCOMPARE(graph->zoomer()->parent(), plot->canvas());
    QCOMPARE(plot->font().pointSize(), 9);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("Tempo (mm:ss)"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QString("Torque (Ncm)"));
    QCOMPARE(plot->canvasBackground().color(), QColor(255, 255, 255, 255));
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    // There are five plot curves, with the data curve first and the anchor curve last in the
    // plot's item list.
    QCOMPARE(curves.size(), 5);
    QCOMPARE(curves.at(0), graph->dataCurve());
    QCOMPARE(curves.at(4), graph->anchorCurve());
    QCOMPARE(graph->dataCurve()->title().text(), QString("data"));
    QCOMPARE(graph->upperBoundCurve()->pen().color(), QColor(Qt::red));
    QCOMPARE(graph->lowerBoundCurve()->pen().color(), QColor(Qt::green));
    QCOMPARE(graph->setpointCurve()->pen().color(), QColor(Qt::blue));
}

void TstGraph::firstRedraw()
{
    // With no samples, the time axis runs from 0 to 30 s in ten steps of 3 s, and the default
    // reference 50 with tolerance 5 gives lines at 45, 50 and 55 across it.
    const Span axis = timeAxis(plot);
    QCOMPARE(axis.lower, 0.0);
    QCOMPARE(axis.upper, 30.0);
    QCOMPARE(axis.step, 3.0);
    QCOMPARE(pointsOf(graph->setpointCurve()), (QVector<QPointF>{{0, 50}, {30, 50}}));
    QCOMPARE(pointsOf(graph->lowerBoundCurve()), (QVector<QPointF>{{0, 45}, {30, 45}}));
    QCOMPARE(pointsOf(graph->upperBoundCurve()), (QVector<QPointF>{{0, 55}, {30, 55}}));
    // Both the data and anchor curves hold two points at the origin before any sample.
    QCOMPARE(pointsOf(graph->dataCurve()), (QVector<QPointF>{{0, 0}, {0, 0}}));
    QCOMPARE(pointsOf(graph->anchorCurve()), (QVector<QPointF>{{0, 0}, {0, 0}}));
    const QwtScaleDiv &torque = plot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(torque.lowerBound() <= 0.0);
    QVERIFY(torque.upperBound() >= 55.0);
    // Zoom index 0 is the base, and its right edge follows the axis.
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 0u);
    QCOMPARE(graph->zoomer()->zoomBase().right(), 30.0);
}

void TstGraph::timeAxisGrowsInHalfMinutes_data()
{
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    // The upper bound is the next multiple of 30 strictly above the last time, split into ten
    // steps: 29.99 gives 30 and 30.0 gives 60, while 61.5 gives floor(61.5 / 30) + 1 = 3
    // half-minutes, so 90 with a step of 9.
    QTest::newRow("29.99 s") << 29.99 << 30.0 << 3.0;
    QTest::newRow("30.0 s") << 30.0 << 60.0 << 6.0;
    QTest::newRow("61.5 s") << 61.5 << 90.0 << 9.0;
}

void TstGraph::timeAxisGrowsInHalfMinutes()
{
    QFETCH(double, last);
    QFETCH(double, upper);
    QFETCH(double, step);
    graph->implant()->clearData();
    graph->redraw();
    // There is no redraw() after the adds: adding a sample updates the axis by itself.
    graph->implant()->add(last / 2, 10.0);
    graph->implant()->add(last, 12.0);
    const Span axis = timeAxis(plot);
    QCOMPARE(axis.lower, 0.0);
    QCOMPARE(axis.upper, upper);
    QCOMPARE(axis.step, step);
    // The setpoint line is stretched to the new end of the axis.
    QCOMPARE(pointsOf(graph->setpointCurve()).last().x(), upper);
}

void TstGraph::clearedDataDrawsOneSample()
{
    graph->implant()->add(1.0, 20.0);
    graph->implant()->add(2.0, 30.0);
    graph->implant()->clearData();
    graph->redraw();
    // After clearData() the curve holds a single origin point, unlike the two it holds before any
    // data.
    QCOMPARE(pointsOf(graph->dataCurve()), QVector<QPointF>{QPointF(0, 0)});
}

void TstGraph::averagingStartsAFreshAverage()
{
    QSignalSpy spy(implant, &Implant::average);
    graph->implant()->addToAverage(10);
    graph->implant()->addToAverage(20);
    graph->setAveraging(true);
    // Turning averaging on zeroes the sums, so the next value, 4, averages alone: the result is 4
    // rather than (10 + 20 + 4) / 3.
    QCOMPARE(graph->implant()->averageCount, 0);
    QCOMPARE(graph->implant()->averageSum, 0.0);
    QVERIFY(graph->picker());
    graph->implant()->addToAverage(4);
    QCOMPARE(spy.last().at(0).toDouble(), 4.0);
}

void TstGraph::averagingOffKeepsAccumulators()
{
    graph->setAveraging(true);
    QPointer<Picker> picker = graph->picker();
    graph->implant()->addToAverage(8);
    graph->setAveraging(false);
    // The picker is deleted, as the QPointer shows, but the one value already summed, 8, stays.
    QVERIFY(!picker);
    QVERIFY(!graph->picker());
    QCOMPARE(graph->implant()->averageCount, 1);
    QCOMPARE(graph->implant()->averageSum, 8.0);
}

void TstGraph::settersThatReplot_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<bool>("replots");
    QTest::newRow("code") << "code" << false;
    QTest::newRow("lot") << "lot" << false;
    QTest::newRow("sector") << "sector" << false;
    QTest::newRow("reference") << "reference" << true;
    QTest::newRow("tolerance") << "tolerance" << true;
    QTest::newRow("colour") << "colour" << true;
}

void TstGraph::settersThatReplot()
{
    QFETCH(QString, setter);
    QFETCH(bool, replots);
    // The plot's replots counter tells whether a setter led to a replot.
    const int before = plot->replots;
    if (setter == "code")
        graph->implant()->setCode("A1");
    else if (setter == "lot")
        graph->implant()->setLot("L7");
    else if (setter == "sector")
        graph->implant()->setSector("36");
    else if (setter == "reference")
        graph->implant()->setReference(30);
    else if (setter == "tolerance")
        graph->implant()->setTolerance(0);
    else
        graph->implant()->setColor(QColor(Qt::darkCyan).rgba());
    QCOMPARE(plot->replots > before, replots);
    // A tolerance of 0 collapses both bound lines onto the setpoint line.
    if (setter == "tolerance") {
        QCOMPARE(pointsOf(graph->lowerBoundCurve()), pointsOf(graph->setpointCurve()));
        QCOMPARE(pointsOf(graph->upperBoundCurve()), pointsOf(graph->setpointCurve()));
    }
    // The implant colour is taken by the data curve's pen and brush alike.
    if (setter == "colour") {
        QCOMPARE(graph->dataCurve()->pen().color(), QColor(Qt::darkCyan));
        QCOMPARE(graph->dataCurve()->brush().color(), QColor(Qt::darkCyan));
    }
}

void TstGraph::lineWidthsReachReferenceCurves()
{
    QPen pen(Qt::black, 3, Qt::DotLine);
    graph->setCurveStyle(pen, QBrush(Qt::SolidPattern));
    graph->implant()->setColor(QColor(10, 20, 30).rgba());
    // The data curve keeps the style's width, line style and brush style, but takes its colour
    // from the implant.
    QCOMPARE(graph->dataCurve()->pen().width(), 3);
    QCOMPARE(graph->dataCurve()->pen().style(), Qt::DotLine);
    QCOMPARE(graph->dataCurve()->pen().color(), QColor(10, 20, 30));
    QCOMPARE(graph->dataCurve()->brush().color(), QColor(10, 20, 30));
    QCOMPARE(graph->dataCurve()->brush().style(), Qt::SolidPattern);
    // The band lines take only the width; their own line styles and colours stay.
    for (QwtPlotCurve *curve :
         {graph->setpointCurve(), graph->upperBoundCurve(), graph->lowerBoundCurve()})
        QCOMPARE(curve->pen().width(), 3);
    QCOMPARE(graph->setpointCurve()->pen().style(), Qt::SolidLine);
    QCOMPARE(graph->upperBoundCurve()->pen().style(), Qt::DashLine);
    QCOMPARE(graph->lowerBoundCurve()->pen().style(), Qt::DashLine);
    QCOMPARE(graph->upperBoundCurve()->pen().color(), QColor(Qt::red));
}

void TstGraph::toleranceWiderThanReference()
{
    graph->implant()->setReference(10);
    graph->implant()->setTolerance(25);
    // Reference 10 minus tolerance 25 puts the lower line at -15, and the torque axis reaches down
    // to it.
    QCOMPARE(pointsOf(graph->lowerBoundCurve()).first().y(), -15.0);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).lowerBound() <= -15.0);
}

void TstGraph::roomAboveTheHighestLine_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("peak");

    // Upper band lines and peaks that fall on a step of the torque axis.
    QTest::newRow("band ends on a step") << 35.0 << 5.0 << 38.0;
    QTest::newRow("band ends on a smaller step") << 32.0 << 3.0 << 30.0;
    QTest::newRow("default band") << 50.0 << 5.0 << 0.0;
    QTest::newRow("peak on a step, above the band") << 40.0 << 5.0 << 60.0;
    QTest::newRow("no tolerance") << 20.0 << 0.0 << 10.0;
}

// The upper band line and the peak keep clear of the plot's top frame.
void TstGraph::roomAboveTheHighestLine()
{
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    QFETCH(double, peak);
    implant->clearData();
    // Two samples are added only when a peak is set, so the peak is the largest torque, and the
    // default row has no data.
    if (peak > 0) {
        implant->add(1.0, peak);
        implant->add(2.0, 0.0);
    }
    implant->setReference(reference);
    implant->setTolerance(tolerance);

    // For the first row, 35 + 5 = 40 is above the peak of 38, so the band line is the one
    // measured.
    const double highest = qMax(reference + tolerance, peak);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() > highest);
    // At least a twentieth of the canvas' height between the frame and the line.
    const QwtScaleMap map = plot->canvasMap(QwtPlot::yLeft);
    // This is the number of pixels between the line and the top of the canvas; p2 is the pixel of
    // the axis' upper bound, where screen y is smallest.
    const double room = map.transform(highest) - map.p2();
    QVERIFY2(room >= (map.p1() - map.p2()) / 20.0 - 1.0, qPrintable(QString::number(room)));
}

void TstGraph::zoomedInKeepsWindowUntilBase()
{
    graph->implant()->clearData();
    graph->redraw();
    graph->implant()->add(5.0, 20.0);
    // Zoom to times 1 to 4 and torques 5 to 15; index 1 is the first zoom level above the base.
    graph->zoomer()->zoom(QRectF(1.0, 5.0, 3.0, 10.0));
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 1u);
    const Span zoomed = timeAxis(plot);
    // 45 s lies below the next half-minute mark, 60, and the reference lines follow that base
    // axis, so the setpoint line ends at (60, 60).
    graph->implant()->add(45.0, 80.0);
    graph->implant()->setReference(60);
    // The new sample and reference leave the zoomed axes where they were.
    const Span after = timeAxis(plot);
    QCOMPARE(after.lower, zoomed.lower);
    QCOMPARE(after.upper, zoomed.upper);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 15.0);
    // Reference lines follow the data even while zoomed in.
    QCOMPARE(pointsOf(graph->setpointCurve()).last(), QPointF(60, 60));

    QSignalSpy spy(graph->zoomer(), &MyZoomer::zoomChanged);
    // Back at the base, one zoomChanged signal carries index 0, and the axes now take in the
    // sample at 45 s and 80 Ncm.
    graph->zoomer()->zoom(0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).toUInt(), 0u);
    QCOMPARE(timeAxis(plot).upper, 60.0);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() >= 80.0);
    QCOMPARE(graph->zoomer()->zoomBase().right(), 60.0);
}

void TstGraph::directChangesAreRescanned()
{
    graph->implant()->clearData();
    graph->implant()->add(1.0, 500.0);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() >= 500.0);
    // A reader replaces the samples and redraws.
    graph->implant()->times = {0.0, 1.0, 2.0};
    graph->implant()->torques = {0.0, 20.0, 30.0};
    graph->redraw();
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() < 100.0);
    // Appending directly, then adding, still counts every sample.
    graph->implant()->times.append(3.0);
    graph->implant()->torques.append(300.0);
    // The 300 appended directly must be counted when add() next updates the axis.
    graph->implant()->add(4.0, 40.0);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() >= 300.0);
}

void TstGraph::badSamplesDoNotBreakThePlot_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("torque");
    QTest::newRow("nan torque") << 1.0 << notANumber;
    QTest::newRow("inf torque") << 1.0 << infinite;
    QTest::newRow("-inf torque") << 1.0 << -infinite;
    QTest::newRow("huge torque") << 1.0 << 1e300;
    QTest::newRow("huge negative torque") << 1.0 << -1e300;
    QTest::newRow("max double torque") << 1.0 << std::numeric_limits<double>::max();
    QTest::newRow("nan time") << notANumber << 10.0;
    QTest::newRow("inf time") << infinite << 10.0;
    QTest::newRow("-inf time") << -infinite << 10.0;
    QTest::newRow("huge time") << 1e300 << 10.0;
    QTest::newRow("negative time") << -100.0 << 10.0;
    QTest::newRow("beyond int seconds") << 5e9 << 10.0;
    QTest::newRow("both nan") << notANumber << notANumber;
}

void TstGraph::badSamplesDoNotBreakThePlot()
{
    QFETCH(double, time);
    QFETCH(double, torque);
    graph->setCurveStyle(QPen(Qt::black, 2, Qt::DashLine), QBrush(Qt::SolidPattern));
    graph->implant()->clearData();
    graph->implant()->add(0.5, 10.0);
    graph->implant()->add(time, torque);
    graph->implant()->add(2.0, 15.0);
    graph->redraw();
    // clearData() leaves one sample in place, so three adds give four and the bad sample sits at
    // index 2; it is stored as given, NaN included.
    QCOMPARE(graph->implant()->times.size(), 4);
    QCOMPARE(qIsNaN(graph->implant()->torques.at(2)), qIsNaN(torque));
    const Span axis = timeAxis(plot);
    // Whatever the sample, both axes keep finite bounds and the time axis keeps a positive width.
    QVERIFY(qIsFinite(axis.lower) && qIsFinite(axis.upper) && axis.upper > axis.lower);
    const QwtScaleDiv &torqueDiv = plot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(qIsFinite(torqueDiv.lowerBound()) && qIsFinite(torqueDiv.upperBound()));
    QVERIFY(!plot->canvas()->grab().isNull());
    // The bad sample last, too.
    graph->implant()->add(time, torque);
    QVERIFY(!plot->grab().isNull());
    // Zooming and picking over bad samples.
    graph->zoomer()->zoom(QRectF(0, 0, 1, 10));
    graph->zoomer()->zoom(0);
    graph->setAveraging(true);
    QMouseEvent move(QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(plot->canvas(), &move);
}

void TstGraph::badReferenceDoesNotBreakThePlot_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("nan reference") << notANumber << 5.0;
    QTest::newRow("inf reference") << infinite << 5.0;
    QTest::newRow("huge reference") << 1e300 << 5.0;
    QTest::newRow("max tolerance") << 50.0 << std::numeric_limits<double>::max();
    QTest::newRow("nan tolerance") << 50.0 << notANumber;
    QTest::newRow("-inf tolerance") << 50.0 << -infinite;
}

void TstGraph::badReferenceDoesNotBreakThePlot()
{
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    graph->implant()->clearData();
    graph->implant()->add(1.0, 20.0);
    graph->implant()->setReference(reference);
    graph->implant()->setTolerance(tolerance);
    // Reference and tolerance are stored as given, so NaN stays NaN.
    QCOMPARE(qIsNaN(graph->implant()->reference), qIsNaN(reference));
    QCOMPARE(qIsNaN(graph->implant()->tolerance), qIsNaN(tolerance));
    QVERIFY(!plot->grab().isNull());
    const QwtScaleDiv &torqueDiv = plot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(qIsFinite(torqueDiv.lowerBound()) && qIsFinite(torqueDiv.upperBound()));
}

void TstGraph::destructorTakesPicker()
{
    graph->setAveraging(true);
    QPointer<Picker> picker = graph->picker();
    QPointer<QwtPlot> watched = plot;
    QVERIFY(picker);
    // Deleting the graph deletes its picker and its plot, as both QPointers show.
    delete graph;
    graph = nullptr;
    QVERIFY(!picker);
    QVERIFY(!watched);
}

void TstGraph::plotDestroyedFirst()
{
    graph->setAveraging(true);
    // The graph notices the plot going and drops its plot, data curve and picker pointers.
    delete plot; // e.g. its tab page went first
    QVERIFY(!graph->plot());
    QVERIFY(!graph->dataCurve());
    QVERIFY(!graph->picker());
    graph->implant()->add(1.0, 2.0); // stores, draws nothing
    QCOMPARE(graph->implant()->times.size(), 1);
}

void TstGraph::retranslateSetsTitles()
{
    plot->setAxisTitle(QwtPlot::xBottom, "x");
    plot->setAxisTitle(QwtPlot::yLeft, "y");
    // retranslate() writes both axis titles back over whatever was set.
    graph->retranslate();
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("Tempo (mm:ss)"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QString("Torque (Ncm)"));
}

QTEST_MAIN(TstGraph)
#include "tst_graph.moc"
