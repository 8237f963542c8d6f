/*
 * Tests the zoomer and the picker by sending mouse events straight to the plot canvas. init builds
 * a plot with five samples 5 s apart. canvasPos turns data values into canvas pixels, and send and
 * drag deliver the press, move and release events there. Each test then checks the zoom stack
 * index, the axis bounds, the picker's selected index and signals, and the implant's averaging
 * counters.
 */
#include "graph/graph.h"
#include "graph/myzoomer.h"
#include "graph/picker.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>

// The zoomer and the picker driven by mouse events on the plot canvas.
class TstGraphMouse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void leftDragZooms();
    void rightClickReturnsToBase();
    void shiftLeftReleasePicksNearest_data();
    void shiftLeftReleasePicksNearest();
    void shiftCtrlNeitherPicksNorZooms();
    void plainDragReachesZoomerWhilePicking();
    void shiftMoveMarksNearestPoint_data();
    void shiftMoveMarksNearestPoint();
    void noPickingAfterAveragingEnds();

private:
    // Works in canvas widget coordinates, the same ones send uses, so the canvas maps must hold
    // the current scales when this is called.
    QPoint canvasPos(double t, double torque) const;
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers);

    QwtPlot *plot = nullptr;
    Implant *implant = nullptr;
    Graph *graph = nullptr;
};

void TstGraphMouse::init()
{
    plot = new QwtPlot;
    plot->resize(800, 500);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    implant = new Implant;
    graph = new Graph(plot, implant);
    graph->setCurveStyle(QPen(), QBrush());
    graph->setupPlot();
    graph->implant()->clearData();
    graph->redraw();
    // The 60 Ncm peak at 20 s is the point the Shift move tests expect to be marked. The first 10
    // Ncm sample at 5 s lies above the setpoint check at 2 s, so that check finds no curve there.
    const double torques[] = {10, 40, 25, 60, 35};
    for (int i = 0; i < 5; ++i)
        graph->implant()->add(5.0 * (i + 1), torques[i]);
}

void TstGraphMouse::cleanup()
{
    delete graph;
    graph = nullptr;
    delete implant;
    implant = nullptr;
}

QPoint TstGraphMouse::canvasPos(double t, double torque) const
{
    const QwtScaleMap x = plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = plot->canvasMap(QwtPlot::yLeft);
    return QPoint(qRound(x.transform(t)), qRound(y.transform(torque)));
}

void TstGraphMouse::send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    QWidget *canvas = plot->canvas();
    // The global position comes from the local one so the event stays consistent for handlers that
    // use either. sendEvent delivers it synchronously, so each check right after a send sees its
    // effect without running the event loop.
    QMouseEvent event(type, pos, canvas->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(canvas, &event);
}

void TstGraphMouse::drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers)
{
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, modifiers, from);
    // During a move Qt reports no changing button but keeps LeftButton in the held buttons.
    // Sending two moves, via the midpoint, gives the rubber band a path rather than a jump.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, modifiers, (from + to) / 2);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, modifiers, to);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, modifiers, to);
}

void TstGraphMouse::leftDragZooms()
{
    QSignalSpy spy(graph->zoomer(), &MyZoomer::zoomChanged);
    // Covers 6 to 16 s and 20 to 50 Ncm. The checks below allow 0.2 s and 0.5 Ncm because
    // canvasPos rounds to whole pixels.
    drag(canvasPos(6, 50), canvasPos(16, 20), Qt::NoModifier);
    QCOMPARE(spy.size(), 1);
    // Index 1 is one rectangle on top of the base view, which is index 0.
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 1u);
    const QwtScaleDiv &x = plot->axisScaleDiv(QwtPlot::xBottom);
    QVERIFY(qAbs(x.lowerBound() - 6) < 0.2);
    QVERIFY(qAbs(x.upperBound() - 16) < 0.2);
    const QwtScaleDiv &y = plot->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(qAbs(y.lowerBound() - 20) < 0.5);
    QVERIFY(qAbs(y.upperBound() - 50) < 0.5);
}

void TstGraphMouse::rightClickReturnsToBase()
{
    drag(canvasPos(6, 50), canvasPos(16, 20), Qt::NoModifier);
    // While zoomed, the 31 s, 80 Ncm sample leaves the time window below 20 s. Once the right
    // click restores the base view, the scales reach 60 s and at least 80 Ncm to include it.
    graph->implant()->add(31.0, 80.0); // zoomed in: the window stays
    QVERIFY(plot->axisScaleDiv(QwtPlot::xBottom).upperBound() < 20);
    QSignalSpy spy(graph->zoomer(), &MyZoomer::zoomChanged);
    const QPoint p(100, 100);
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier, p);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, p);
    QCOMPARE(spy.size(), 1);
    // The second argument of zoomChanged carries the zoom index, 0 for the base view.
    QCOMPARE(spy.at(0).at(1).toUInt(), 0u);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 60.0);
    QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() >= 80.0);
    // Again in the base view: still announced, still redrawn.
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier, p);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, p);
    // A right click that is already in the base view still emits once more.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(1).toUInt(), 0u);
}

void TstGraphMouse::shiftLeftReleasePicksNearest_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("torque");
    QTest::addColumn<int>("index");
    // The indexes count positions in the implant's torques, the list the picked value is compared
    // with, not positions in the local torques array.
    QTest::newRow("on a point") << 15.0 << 25.0 << 3;
    QTest::newRow("near a point") << 19.5 << 58.0 << 4;
    QTest::newRow("far from the curve") << 29.0 << 0.0 << 5;
}

void TstGraphMouse::shiftLeftReleasePicksNearest()
{
    QFETCH(double, t);
    QFETCH(double, torque);
    QFETCH(int, index);
    graph->setAveraging(true);
    QSignalSpy picked(graph->picker(), &Picker::ySelected);
    QSignalSpy averaged(implant, &Implant::average);
    QSignalSpy zoomed(graph->zoomer(), &MyZoomer::zoomChanged);
    const QPoint pos = canvasPos(t, torque);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, pos);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, pos);
    // A Shift press and release picks once and adds one value to the running average.
    QCOMPARE(graph->picker()->selectedIndex, index);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).toDouble(), graph->implant()->torques.at(index));
    QCOMPARE(averaged.size(), 1);
    QCOMPARE(graph->implant()->averageCount, 1);
    // The same point again counts twice.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, pos);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, pos);
    QCOMPARE(graph->implant()->averageCount, 2);
    // Picking the same point twice adds its torque twice: the sum is 2 × torque and the count is
    // 2.
    QCOMPARE(graph->implant()->averageSum, 2 * graph->implant()->torques.at(index));
    // A Shift click is taken by the picker alone, so the zoom stack stays at the base view.
    QCOMPARE(zoomed.size(), 0);
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 0u);
}

void TstGraphMouse::shiftCtrlNeitherPicksNorZooms()
{
    graph->setAveraging(true);
    QSignalSpy picked(graph->picker(), &Picker::ySelected);
    QSignalSpy zoomed(graph->zoomer(), &MyZoomer::zoomChanged);
    // A Shift+Ctrl drag is handled by neither tool, and the averaging counters stay at zero.
    drag(canvasPos(6, 50), canvasPos(16, 20), Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(picked.size(), 0);
    QCOMPARE(zoomed.size(), 0);
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 0u);
    QCOMPARE(graph->implant()->averageCount, 0);
}

void TstGraphMouse::plainDragReachesZoomerWhilePicking()
{
    graph->setAveraging(true);
    QSignalSpy picked(graph->picker(), &Picker::ySelected);
    drag(canvasPos(6, 50), canvasPos(16, 20), Qt::NoModifier);
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 1u);
    QCOMPARE(picked.size(), 0);
    // A Shift drag does not zoom further, but picks on release.
    drag(canvasPos(7, 45), canvasPos(12, 30), Qt::ShiftModifier);
    QCOMPARE(graph->zoomer()->zoomRectIndex(), 1u);
    // The Shift drag picks once on its release even while the view is zoomed in.
    QCOMPARE(picked.size(), 1);
}

void TstGraphMouse::shiftMoveMarksNearestPoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("filled");
    QTest::newRow("width 1") << 1 << false;
    QTest::newRow("width 3") << 3 << false;
    QTest::newRow("width 3, area fill") << 3 << true;
}

void TstGraphMouse::shiftMoveMarksNearestPoint()
{
    QFETCH(int, width);
    QFETCH(bool, filled);
    graph->setCurveStyle(QPen(Qt::black, width), filled ? QBrush(Qt::SolidPattern) : QBrush());
    const QColor colour(200, 0, 200);
    graph->implant()->setColor(colour.rgba());
    graph->setAveraging(true);
    QCOMPARE(graph->picker()->selectedIndex, -1);
    const QPoint point = canvasPos(20, 60);
    // The mouse is 30 pixels right and 40 up from the 60 Ncm point, and that point must still
    // count as the nearest one.
    const QPoint mouse = point + QPoint(30, -40);
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier, mouse);
    QCOMPARE(graph->picker()->selectedIndex, 4);
    QVERIFY(!graph->dataCurve()->symbol()); // given back

    // The mark is on the canvas: a circle of 4 x the pen width around the point.
    const QImage image = plot->canvas()->grab().toImage();
    // The mark's radius is twice the pen width. For width 3 that is 6 pixels, so the pixel 6 or 5
    // to the right must have the mark colour and the pixel 9 to the right must not.
    const int radius = 2 * width;
    auto isMark = [&](const QPoint &p) { return QColor(image.pixel(p)) == colour; };
    QVERIFY(isMark(point + QPoint(radius, 0)) || isMark(point + QPoint(radius - 1, 0)));
    QVERIFY(!isMark(point + QPoint(radius + 3, 0)));
    // With an area fill the circle is filled too: look just above the curve.
    if (width == 3)
        QCOMPARE(isMark(point + QPoint(0, -radius / 2)), filled);
    // The rest of the plot is still there: the setpoint line.
    const QPoint onSetpoint = canvasPos(2, 50);
    // The setpoint line at 50 Ncm is checked at 2 s, before the first sample. A mark that
    // repainted only itself would leave this pixel unchanged; one that wiped the canvas would not.
    QCOMPARE(QColor(image.pixel(onSetpoint)), QColor(Qt::blue));

    // Without Shift nothing is marked.
    graph->picker()->selectedIndex = -1;
    // selectedIndex is reset first so that a move without Shift can be seen not to set it again.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, mouse);
    QCOMPARE(graph->picker()->selectedIndex, -1);
}

void TstGraphMouse::noPickingAfterAveragingEnds()
{
    graph->setAveraging(true);
    // Turning averaging off again must also stop Shift clicks from adding to the average.
    graph->setAveraging(false);
    const QPoint pos = canvasPos(15, 25);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, pos);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, pos);
    QCOMPARE(graph->implant()->averageCount, 0);
}

QTEST_MAIN(TstGraphMouse)
#include "tst_graphmouse.moc"
