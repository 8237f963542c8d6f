#include "graph/graph.h"

#include "graph/datacurve.h"
#include "graph/myzoomer.h"
#include "graph/picker.h"
#include "graph/sampleseries.h"
#include "graph/strippainter.h"
#include "graph/timescaledraw.h"
#include "graph/torquescaleengine.h"
#include "model/implant.h"

#include <QEvent>
#include <QtGlobal>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>

namespace {
// Times beyond this many seconds (about 31 years) are clamped for the scale.
const double maxScaleSeconds = 1e9;
const int timeStepSeconds = 30;
// More samples than this since the last paint are painted over the whole
// width rather than looked at one by one.
const int maxStripSamples = 256;

QPen plotPen(const QColor &colour, qreal width, Qt::PenStyle style)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, style, Qt::SquareCap, Qt::RoundJoin);
}

double scaleSeconds(double t)
{
    if (!std::isfinite(t))
        return 0.0;
    return qBound(-maxScaleSeconds, t, maxScaleSeconds);
}

// The next multiple of the time step strictly above the truncated time.
double nextTimeStep(double t)
{
    const long long whole = static_cast<long long>(t);
    return double(timeStepSeconds) * double(whole / timeStepSeconds + 1);
}

// Levels that cannot be drawn are left out (not a number) or clamped, like
// the samples, so that the torque scale stays computable.
void setHorizontalLine(QwtPlotCurve *curve, double t0, double tEnd, double y)
{
    if (std::isnan(y)) {
        curve->setSamples(QVector<QPointF>());
        return;
    }
    const double level = qBound(-SampleSeries::drawLimit, y, SampleSeries::drawLimit);
    const double xs[2] = {t0, tEnd};
    const double ys[2] = {level, level};
    curve->setSamples(xs, ys, 2);
}
} // namespace

Graph::Graph(QwtPlot *p, Implant *implant) : plotWidget(p), shown(implant)
{
    // The stored style of a first start: a thin solid line, no fill.
    pen = QPen(QBrush(Qt::NoBrush), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (plotWidget) {
        connect(plotWidget, &QObject::destroyed, this, &Graph::forgetPlot);
        plotWidget->installEventFilter(this);
    }
    if (shown) {
        connect(shown, &Implant::sampleAdded, this, &Graph::showNewSamples);
        connect(shown, &Implant::cleared, this, &Graph::forgetSamples);
        connect(shown, &Implant::appearanceChanged, this, &Graph::redraw);
    }
}

Graph::~Graph()
{
    delete pick;
    pick = nullptr;
    delete data;
    delete setpoint;
    delete upperBound;
    delete lowerBound;
    delete anchor;
    data = setpoint = upperBound = lowerBound = anchor = nullptr;
    samples = nullptr;
    delete plotWidget;
}

// The plot went first (its parent widget was destroyed): it took the grid, the
// zoomer and every attached curve with it.
void Graph::forgetPlot()
{
    delete pick;
    pick = nullptr;
    plotWidget = nullptr;
    data = setpoint = upperBound = lowerBound = anchor = nullptr;
    grid = nullptr;
    zoom = nullptr;
    samples = nullptr;
    strips = nullptr;
}

QString Graph::timeTitle()
{
    return tr("Tempo") + QStringLiteral(" (mm:ss)");
}

QString Graph::torqueTitle()
{
    return tr("Torque") + QStringLiteral(" (Ncm)");
}

void Graph::setupPlot()
{
    QwtPlot *plot = plotWidget;
    plot->setAxisMaxMinor(QwtPlot::xBottom, 1);
    plot->setAxisMaxMajor(QwtPlot::xBottom, 10);
    QFont font = plot->axisFont(QwtPlot::xBottom);
    font.setWeight(QFont::Normal);
    font.setPointSize(9);
    plot->setFont(font);
    plot->setAxisTitle(QwtPlot::xBottom, timeTitle());
    plot->setAxisMaxMinor(QwtPlot::yLeft, 1);
    plot->setAxisMaxMajor(QwtPlot::yLeft, 7);
    plot->setAxisScaleEngine(QwtPlot::yLeft, new TorqueScaleEngine);
    plot->setAxisTitle(QwtPlot::yLeft, torqueTitle());
    plot->setCanvasBackground(QColor(255, 255, 255, 255));

    grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(plotPen(Qt::gray, 1.3, Qt::SolidLine));
    grid->setMinorPen(plotPen(Qt::lightGray, 1.3, Qt::SolidLine));
    grid->attach(plot);

    data = new DataCurve(QStringLiteral("data"));
    data->setPen(plotPen(Qt::black, 1.3, Qt::SolidLine));
    samples = new SampleSeries(&shown->times, &shown->torques);
    data->setData(samples);
    setpoint = new QwtPlotCurve(QStringLiteral("setpoint"));
    setpoint->setPen(plotPen(Qt::blue, 1.3, Qt::SolidLine));
    upperBound = new QwtPlotCurve(QStringLiteral("upper bound"));
    upperBound->setPen(plotPen(Qt::red, 1.3, Qt::DashLine));
    lowerBound = new QwtPlotCurve(QStringLiteral("lower bound"));
    lowerBound->setPen(plotPen(Qt::green, 1.3, Qt::DashLine));
    anchor = new QwtPlotCurve;

    plot->setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw(QTime(0, 0, 0, 0)));

    zoom = new MyZoomer(plot->canvas());
    connect(zoom, &MyZoomer::zoomChanged, this, &Graph::redraw);
    strips = new StripPainter(plot);

    data->attach(plot);
    setpoint->attach(plot);
    upperBound->attach(plot);
    lowerBound->attach(plot);
    anchor->attach(plot);
}

void Graph::forgetSamples()
{
    if (samples)
        samples->invalidate();
}

void Graph::setAveraging(bool on)
{
    delete pick;
    pick = nullptr;
    if (!on || !shown)
        return;
    shown->resetAverage();
    if (!plotWidget || !data)
        return;
    pick = new Picker(plotWidget, data);
    connect(pick, &Picker::ySelected, shown, &Implant::addToAverage);
}

void Graph::retranslate()
{
    if (!plotWidget)
        return;
    plotWidget->setAxisTitle(QwtPlot::xBottom, timeTitle());
    plotWidget->setAxisTitle(QwtPlot::yLeft, torqueTitle());
}

void Graph::setCurveStyle(const QPen &curvePen, const QBrush &curveBrush)
{
    pen = curvePen;
    brush = curveBrush;
    styleChanged = true; // the next sample replots, as redraw() does
}

void Graph::redraw()
{
    // Callers may have changed the samples directly.
    forgetSamples();
    refresh();
}

void Graph::paintPending()
{
    if (strips)
        strips->paintPending();
}

// A tab shown again after samples arrived while it was hidden.
bool Graph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plotWidget && event->type() == QEvent::Show && replotWhenShown) {
        replotWhenShown = false;
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

// The data curve takes a new sample into its bounds by itself. Unless a scale
// or the picture as a whole must change, only the strip of the canvas the new
// samples reach is painted, at the next screen frame.
void Graph::showNewSamples()
{
    if (!plotWidget || !data || !shown)
        return;
    if (needsReplot()) {
        refresh();
        return;
    }
    const QRect strip = newSamplesStrip();
    drawnCount = samples->storedSize();
    // Without a picture of the current size the canvas is about to paint
    // everything, the new samples included.
    if (strips->holdsPicture())
        strips->add(strip);
}

bool Graph::needsReplot()
{
    if (styleChanged || !strips || !strips->canPaint())
        return true;
    if (!plotWidget->canvas()->isVisible()) {
        replotWhenShown = true;
        return true;
    }
    // Samples replaced or taken away, or the two stand-in points of an empty
    // series.
    const int n = samples->storedSize();
    if (n < 2 || n <= drawnCount || drawnCount == 0)
        return true;
    double t0 = 0.0;
    double tEnd = timeStepSeconds;
    timeSpan(&t0, &tEnd);
    if (t0 != drawnT0 || tEnd != drawnTEnd)
        return true;
    return inBaseView() && torqueScaleWouldChange();
}

// Whether the replot's automatic torque scale would differ from the one shown:
// the same bounds of the same items, the same scale engine, as the plot's own
// update of its axes. A sample inside the scale can still change its step.
bool Graph::torqueScaleWouldChange() const
{
    const int axis = QwtPlot::yLeft;
    QwtInterval bounds;
    for (const QwtPlotItem *item : plotWidget->itemList()) {
        if (!item->testItemAttribute(QwtPlotItem::AutoScale) || !item->isVisible() ||
            item->yAxis() != axis)
            continue;
        const QRectF rect = item->boundingRect();
        if (rect.height() >= 0.0)
            bounds |= QwtInterval(rect.top(), rect.bottom());
    }
    if (!bounds.isValid())
        return false; // the plot keeps its scale too
    double lower = bounds.minValue();
    double upper = bounds.maxValue();
    double step = 0.0;
    const QwtScaleEngine *engine = plotWidget->axisScaleEngine(axis);
    const int maxMajor = plotWidget->axisMaxMajor(axis);
    engine->autoScale(maxMajor, lower, upper, step);
    const QwtScaleDiv scale =
        engine->divideScale(lower, upper, maxMajor, plotWidget->axisMaxMinor(axis), step);
    return scale != plotWidget->axisScaleDiv(axis);
}

// The full-height strip of the canvas over which the samples since the last
// paint change the curve, widened by the pen's reach.
QRect Graph::newSamplesStrip() const
{
    const QRect contents = plotWidget->canvas()->contentsRect();
    const int n = samples->storedSize();
    QwtInterval columns;
    if (n - drawnCount <= maxStripSamples) {
        const auto *curve = static_cast<const DataCurve *>(data);
        columns = curve->appendedColumns(plotWidget->canvasMap(curve->xAxis()),
                                         plotWidget->canvasMap(curve->yAxis()), drawnCount, n - 1);
    }
    if (!columns.isValid())
        return contents;
    const double reach = std::ceil(DataCurve::penReach(data->pen())) + 2.0;
    const double left = qMax(columns.minValue() - reach, contents.left() - 1.0);
    const double right = qMin(columns.maxValue() + reach, contents.right() + 1.0);
    if (left > right)
        return QRect();
    const QRect strip(QPoint(static_cast<int>(std::floor(left)), contents.top()),
                      QPoint(static_cast<int>(std::ceil(right)), contents.bottom()));
    return strip & contents;
}

void Graph::refresh()
{
    if (!plotWidget || !data || !shown)
        return;
    if (strips)
        strips->drop();
    styleChanged = false;
    applyPens();
    const bool base = inBaseView();
    double t0 = 0.0;
    double tEnd = timeStepSeconds;
    timeSpan(&t0, &tEnd);
    if (base) {
        plotWidget->setAxisScale(QwtPlot::xBottom, t0, tEnd, (tEnd - t0) / 10);
        plotWidget->setAxisAutoScale(QwtPlot::yLeft);
    }
    setHorizontalLine(anchor, t0, t0, 0.0);
    setReferenceLines(t0, tEnd);
    plotWidget->replot();
    if (base)
        zoom->setZoomBase(false);
    drawnCount = samples->storedSize();
    drawnT0 = t0;
    drawnTEnd = tEnd;
}

void Graph::applyPens()
{
    const int width = pen.width();
    for (QwtPlotCurve *curve : {setpoint, lowerBound, upperBound}) {
        QPen line = curve->pen();
        line.setWidth(width);
        curve->setPen(line);
    }
    const QColor colour = QColor::fromRgba(shown->color);
    QPen curvePen = pen;
    curvePen.setColor(colour);
    QBrush fill = brush;
    fill.setColor(colour);
    data->setPen(curvePen);
    data->setBrush(fill);
}

bool Graph::inBaseView() const
{
    return zoom && zoom->zoomRectIndex() == 0;
}

// First time of the curve and the end of the time axis: the next whole half
// minute above the last sample. Times that cannot be drawn are clamped.
void Graph::timeSpan(double *t0, double *tEnd) const
{
    const QVector<double> &times = shown->times;
    const int n = qMin(times.size(), shown->torques.size());
    if (n == 0) {
        *t0 = 0.0;
        *tEnd = timeStepSeconds;
        return;
    }
    *t0 = scaleSeconds(times.first());
    *tEnd = nextTimeStep(scaleSeconds(times.at(n - 1)));
    // Samples out of order must still leave a time axis of some width.
    if (*tEnd <= *t0)
        *tEnd = nextTimeStep(*t0);
}

void Graph::setReferenceLines(double t0, double tEnd)
{
    setHorizontalLine(setpoint, t0, tEnd, shown->reference);
    setHorizontalLine(lowerBound, t0, tEnd, shown->reference - shown->tolerance);
    setHorizontalLine(upperBound, t0, tEnd, shown->reference + shown->tolerance);
}
