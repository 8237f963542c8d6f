// A live sample paints a strip of the canvas rather than replotting: what the
// user sees must be what a replot of the same samples shows.
//
// Equality here is pixel for pixel: the canvas after the samples were painted
// strip by strip is compared with the canvas after a full redraw(), every
// pixel of it, on real widgets.
#include "graph/graph.h"
#include "graph/myzoomer.h"
#include "helpers/countingplot.h"
#include "model/implant.h"

#include <QPaintEvent>
#include <QtTest>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {
// Counts the paints of a widget and keeps the area of the last one.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QRect lastArea;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastArea = static_cast<QPaintEvent *>(event)->rect();
        }
        return false;
    }
};

// The scenarios of the table: how the samples run.
enum class Run {
    Rising,       // a noisy rise well inside both scales
    OneColumn,    // many samples on one pixel column
    AcrossBand,   // up and down through the set point and both bounds
    Zoomed,       // zoomed in, samples inside and outside the view
    TimeStep,     // the last samples reach the next 30 s of the time axis
    WidensTorque, // the last sample lies above the torque scale
    OutOfOrder,   // times that go back
};

struct Sample
{
    double time;
    double torque;
};

// The samples already on the curve (drawn by a replot) and those that arrive.
void samplesFor(Run run, QVector<Sample> *before, QVector<Sample> *live)
{
    for (int i = 1; i <= 40; ++i)
        before->append({0.1 * i, 20.0 + 10.0 * std::sin(0.3 * i)});
    before->append({0.1 * 41, 70.0}); // keeps the torque scale up to 80 Ncm
    double t = 4.2;
    switch (run) {
    case Run::Rising:
    case Run::Zoomed:
        for (int i = 0; i < 120; ++i, t += 0.07)
            live->append({t, 10.0 + 0.4 * i + 3.0 * std::sin(1.7 * i)});
        break;
    case Run::OneColumn:
        for (int i = 0; i < 60; ++i, t += 0.0002)
            live->append({t, 30.0 + 25.0 * std::sin(0.9 * i)});
        break;
    case Run::AcrossBand:
        for (int i = 0; i < 150; ++i, t += 0.05)
            live->append({t, 50.0 + 9.0 * std::sin(0.25 * i)});
        break;
    case Run::TimeStep:
        for (int i = 0; i < 30; ++i, t += 1.0)
            live->append({t, 40.0 + 0.5 * i});
        break;
    case Run::WidensTorque:
        for (int i = 0; i < 30; ++i, t += 0.1)
            live->append({t, 40.0 + i});
        live->append({t, 130.0});
        break;
    case Run::OutOfOrder:
        for (int i = 0; i < 60; ++i)
            live->append({t + ((i % 7) - 3) * 0.4 + 0.05 * i, 35.0 + 10.0 * std::cos(0.4 * i)});
        break;
    }
}

// Where two pictures differ, for the failure message.
QString difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QStringList first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            if (count++ < 8)
                first << QStringLiteral("(%1, %2) %3 instead of %4")
                             .arg(x)
                             .arg(y)
                             .arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
        }
    }
    return QStringLiteral("%1 pixels differ: %2").arg(count).arg(first.join(QStringLiteral("; ")));
}
} // namespace

class TstGraphPaint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stripsShowWhatAReplotShows_data();
    void stripsShowWhatAReplotShows();
    void samplesPaintOncePerFrame();
    void stripCoversOnlyTheNewColumns();
    void styleChangeReplotsAtTheNextSample();
    void hiddenPlotReplotsWhenShown();
    void stripPendingWhileHiddenIsShownLater();

private:
    QImage canvasPicture() const;
    void settle();
    void addSamples(const QVector<Sample> &samples);
    QVector<Sample> showRisingStart();

    CountingPlot *plot = nullptr;
    Implant *implant = nullptr;
    Graph *graph = nullptr;
};

void TstGraphPaint::init()
{
    plot = new CountingPlot;
    plot->resize(800, 400);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    implant = new Implant;
    graph = new Graph(plot, implant);
    graph->setCurveStyle(QPen(Qt::black, 1), QBrush());
    graph->setupPlot();
    implant->clearData();
    graph->redraw();
    settle();
}

void TstGraphPaint::cleanup()
{
    delete graph; // takes the plot
    graph = nullptr;
    plot = nullptr;
    delete implant;
    implant = nullptr;
}

// The canvas as the screen shows it: its backing store.
QImage TstGraphPaint::canvasPicture() const
{
    return plot->canvas()->grab().toImage();
}

// Pending paints done, so that the canvas holds a current picture.
void TstGraphPaint::settle()
{
    plot->canvas()->repaint();
    QCoreApplication::processEvents();
}

// One by one, as the meter delivers them; strips are painted after every
// third sample, and the rest at the end, as the screen's frames would.
void TstGraphPaint::addSamples(const QVector<Sample> &samples)
{
    for (int i = 0; i < samples.size(); ++i) {
        implant->add(samples.at(i).time, samples.at(i).torque);
        if (i % 3 == 2)
            graph->paintPending();
    }
    graph->paintPending();
}

// The start of a rising insertion drawn in full; returns the samples to come.
QVector<Sample> TstGraphPaint::showRisingStart()
{
    QVector<Sample> before;
    QVector<Sample> live;
    samplesFor(Run::Rising, &before, &live);
    for (const Sample &s : before)
        implant->add(s.time, s.torque);
    graph->redraw();
    settle();
    return live;
}

void TstGraphPaint::stripsShowWhatAReplotShows_data()
{
    QTest::addColumn<int>("run");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("replots");
    const QPen thin(Qt::black, 1);
    const QPen wide(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPen dashed(Qt::black, 2, Qt::DashLine);
    QTest::newRow("plain line") << int(Run::Rising) << thin << false << false;
    QTest::newRow("wide line") << int(Run::Rising) << wide << false << false;
    QTest::newRow("dashed line") << int(Run::Rising) << dashed << false << false;
    QTest::newRow("fill") << int(Run::Rising) << thin << true << false;
    QTest::newRow("wide line, fill") << int(Run::AcrossBand) << wide << true << false;
    QTest::newRow("one pixel column") << int(Run::OneColumn) << thin << false << false;
    QTest::newRow("one pixel column, fill") << int(Run::OneColumn) << thin << true << false;
    QTest::newRow("across set point and band") << int(Run::AcrossBand) << thin << false << false;
    QTest::newRow("zoomed in") << int(Run::Zoomed) << thin << false << false;
    QTest::newRow("zoomed in, fill") << int(Run::Zoomed) << wide << true << false;
    QTest::newRow("time axis step") << int(Run::TimeStep) << thin << false << true;
    QTest::newRow("torque axis widens") << int(Run::WidensTorque) << thin << true << true;
    QTest::newRow("out of order") << int(Run::OutOfOrder) << thin << false << false;
    QTest::newRow("out of order, fill") << int(Run::OutOfOrder) << wide << true << false;
}

void TstGraphPaint::stripsShowWhatAReplotShows()
{
    QFETCH(int, run);
    QFETCH(QPen, pen);
    QFETCH(bool, filled);
    QFETCH(bool, replots);
    QVector<Sample> before;
    QVector<Sample> live;
    samplesFor(Run(run), &before, &live);
    graph->setCurveStyle(pen, filled ? QBrush(Qt::SolidPattern) : QBrush());
    implant->setColor(QColor(30, 90, 200).rgba());
    for (const Sample &s : before)
        implant->add(s.time, s.torque);
    graph->redraw();
    if (Run(run) == Run::Zoomed)
        graph->zoomer()->zoom(QRectF(3.0, 15.0, 5.0, 30.0)); // 3 to 8 s, 15 to 45 Ncm
    settle();
    const QwtScaleDiv timeBefore = plot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv torqueBefore = plot->axisScaleDiv(QwtPlot::yLeft);
    const int replotsBefore = plot->replots;

    addSamples(live);
    const QImage stripped = canvasPicture();

    QCOMPARE(plot->replots > replotsBefore, replots);
    if (Run(run) == Run::TimeStep)
        QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 60.0);
    else
        QVERIFY(plot->axisScaleDiv(QwtPlot::xBottom) == timeBefore);
    if (Run(run) == Run::WidensTorque)
        QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft).upperBound() >= 130.0);
    else
        QVERIFY(plot->axisScaleDiv(QwtPlot::yLeft) == torqueBefore);

    graph->redraw();
    const QImage replotted = canvasPicture();
    QVERIFY2(stripped == replotted, qPrintable(difference(stripped, replotted)));
}

void TstGraphPaint::samplesPaintOncePerFrame()
{
    PaintCounter counter;
    plot->canvas()->installEventFilter(&counter);
    const int replotsBefore = plot->replots;
    for (int i = 1; i <= 25; ++i)
        implant->add(0.05 * i, 20.0 + i);
    QCOMPARE(counter.paints, 0);
    // The next frame paints them, once.
    QTRY_COMPARE(counter.paints, 1);
    QTest::qWait(50);
    QCOMPARE(counter.paints, 1);
    QCOMPARE(plot->replots, replotsBefore);

    // Flushed by hand: one paint again.
    for (int i = 26; i <= 40; ++i)
        implant->add(0.05 * i, 20.0 + i);
    graph->paintPending();
    QTRY_COMPARE(counter.paints, 2);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 2);
}

void TstGraphPaint::stripCoversOnlyTheNewColumns()
{
    implant->add(10.0, 20.0);
    graph->redraw();
    settle();
    PaintCounter counter;
    plot->canvas()->installEventFilter(&counter);
    implant->add(10.05, 25.0);
    graph->paintPending();
    QTRY_COMPARE(counter.paints, 1);
    // A few columns (the 30 s axis is some 760 pixels wide), all the height.
    QVERIFY2(counter.lastArea.width() <= 12, qPrintable(QString::number(counter.lastArea.width())));
    QCOMPARE(counter.lastArea.height(), plot->canvas()->contentsRect().height());
}

void TstGraphPaint::styleChangeReplotsAtTheNextSample()
{
    implant->add(1.0, 20.0);
    graph->setCurveStyle(QPen(Qt::black, 3), QBrush(Qt::SolidPattern));
    const int replotsBefore = plot->replots;
    implant->add(2.0, 25.0);
    QCOMPARE(plot->replots, replotsBefore + 1);
    QCOMPARE(graph->dataCurve()->pen().width(), 3);
}

void TstGraphPaint::hiddenPlotReplotsWhenShown()
{
    const QVector<Sample> live = showRisingStart();
    plot->hide();
    addSamples(live);
    const int replotsHidden = plot->replots;
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    QCOMPARE(plot->replots, replotsHidden + 1);
    settle();
    const QImage shown = canvasPicture();
    graph->redraw();
    QCOMPARE(canvasPicture(), shown);
}

// Samples painted while visible, the plot hidden before the next frame and
// shown again without another sample: the picture still has them.
void TstGraphPaint::stripPendingWhileHiddenIsShownLater()
{
    const QVector<Sample> live = showRisingStart();
    for (const Sample &s : live)
        implant->add(s.time, s.torque);
    plot->hide();
    graph->paintPending();
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    settle();
    const QImage shown = canvasPicture();
    graph->redraw();
    const QImage replotted = canvasPicture();
    QVERIFY2(shown == replotted, qPrintable(difference(shown, replotted)));
}

QTEST_MAIN(TstGraphPaint)
#include "tst_graph_paint.moc"
