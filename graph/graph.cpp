#include "graph/graph.h"

#include "graph/datacurve.h"
#include "graph/myzoomer.h"
#include "graph/picker.h"
#include "graph/sampleseries.h"
#include "graph/timescaledraw.h"

#include <QtGlobal>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

QString Graph::doctor;
QString Graph::mister;

namespace {
// Times beyond this many seconds (about 31 years) are clamped for the scale.
const double maxScaleSeconds = 1e9;
const int timeStepSeconds = 30;

QPen &sharedPen()
{
    static QPen pen;
    return pen;
}

QBrush &sharedBrush()
{
    static QBrush brush;
    return brush;
}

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

QString timeTitle()
{
    return Graph::tr("Tempo") + QStringLiteral(" (mm:ss)");
}

QString torqueTitle()
{
    return Graph::tr("Torque") + QStringLiteral(" (Ncm)");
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

Graph::Graph(QwtPlot *p) : plot(p)
{
    if (plot)
        connect(plot, &QObject::destroyed, this, &Graph::forgetPlot);
}

Graph::~Graph()
{
    delete picker;
    picker = nullptr;
    delete dataCurve;
    delete setpointCurve;
    delete upperBoundCurve;
    delete lowerBoundCurve;
    delete anchorCurve;
    dataCurve = setpointCurve = upperBoundCurve = lowerBoundCurve = anchorCurve = nullptr;
    samples = nullptr;
    delete plot;
}

// The plot went first (its parent widget was destroyed): it took the grid, the
// zoomer and every attached curve with it.
void Graph::forgetPlot()
{
    delete picker;
    picker = nullptr;
    plot = nullptr;
    dataCurve = setpointCurve = upperBoundCurve = lowerBoundCurve = anchorCurve = nullptr;
    grid = nullptr;
    zoomer = nullptr;
    samples = nullptr;
}

void Graph::setupPlot()
{
    dateTime = QDateTime(QDate::currentDate(), QTime(0, 0, 0, 0));
    notes = code = lot = sector = QStringLiteral("");
    color = Qt::black;
    averageCount = 0;
    averageSum = 0.0;
    unsaved = false;
    peak = 0.0;
    reference = 50.0;
    tolerance = 5.0;

    plot->setAxisMaxMinor(QwtPlot::xBottom, 1);
    plot->setAxisMaxMajor(QwtPlot::xBottom, 10);
    QFont font = plot->axisFont(QwtPlot::xBottom);
    font.setWeight(QFont::Normal);
    font.setPointSize(9);
    plot->setFont(font);
    plot->setAxisTitle(QwtPlot::xBottom, timeTitle());
    plot->setAxisMaxMinor(QwtPlot::yLeft, 1);
    plot->setAxisMaxMajor(QwtPlot::yLeft, 7);
    plot->setAxisTitle(QwtPlot::yLeft, torqueTitle());
    plot->setCanvasBackground(QColor(255, 255, 255, 255));

    grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(plotPen(Qt::gray, 1.3, Qt::SolidLine));
    grid->setMinorPen(plotPen(Qt::lightGray, 1.3, Qt::SolidLine));
    grid->attach(plot);

    dataCurve = new DataCurve(QStringLiteral("data"));
    dataCurve->setPen(plotPen(Qt::black, 1.3, Qt::SolidLine));
    samples = new SampleSeries(&times, &torques);
    dataCurve->setData(samples);
    setpointCurve = new QwtPlotCurve(QStringLiteral("setpoint"));
    setpointCurve->setPen(plotPen(Qt::blue, 1.3, Qt::SolidLine));
    upperBoundCurve = new QwtPlotCurve(QStringLiteral("upper bound"));
    upperBoundCurve->setPen(plotPen(Qt::red, 1.3, Qt::DashLine));
    lowerBoundCurve = new QwtPlotCurve(QStringLiteral("lower bound"));
    lowerBoundCurve->setPen(plotPen(Qt::green, 1.3, Qt::DashLine));
    anchorCurve = new QwtPlotCurve;

    plot->setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw(QTime(0, 0, 0, 0)));

    zoomer = new MyZoomer(plot->canvas());
    connect(zoomer, &MyZoomer::zoomChanged, this, &Graph::redraw);

    dataCurve->attach(plot);
    setpointCurve->attach(plot);
    upperBoundCurve->attach(plot);
    lowerBoundCurve->attach(plot);
    anchorCurve->attach(plot);
}

void Graph::clearData()
{
    ++dataGeneration;
    times.clear();
    torques.clear();
    times.append(0.0);
    torques.append(0.0);
    if (samples)
        samples->invalidate();
    unsaved = false;
    peak = 0.0;
    emit peakChanged(0.0);
    emit contentsChanged();
}

void Graph::setAveraging(bool on)
{
    delete picker;
    picker = nullptr;
    if (!on)
        return;
    resetAverage();
    if (!plot || !dataCurve)
        return;
    picker = new Picker(plot, dataCurve);
    connect(picker, &Picker::ySelected, this, &Graph::addToAverage);
}

void Graph::retranslate()
{
    if (!plot)
        return;
    plot->setAxisTitle(QwtPlot::xBottom, timeTitle());
    plot->setAxisTitle(QwtPlot::yLeft, torqueTitle());
}

QPen Graph::curvePen()
{
    return sharedPen();
}

void Graph::setCurvePen(const QPen &pen)
{
    sharedPen() = pen;
}

QBrush Graph::curveBrush()
{
    return sharedBrush();
}

void Graph::setCurveBrush(const QBrush &brush)
{
    sharedBrush() = brush;
}

void Graph::add(double x, double y)
{
    times.append(x);
    torques.append(y);
    if (y > peak) {
        peak = y;
        emit peakChanged(y);
    }
    unsaved = true;
    // The data curve takes the new sample into its bounds by itself.
    refresh();
    emit contentsChanged();
}

void Graph::redraw()
{
    // Callers may have changed the samples directly.
    if (samples)
        samples->invalidate();
    refresh();
}

void Graph::refresh()
{
    if (!plot || !dataCurve)
        return;
    applyPens();
    const bool base = inBaseView();
    double t0 = 0.0;
    double tEnd = timeStepSeconds;
    timeSpan(&t0, &tEnd);
    if (base) {
        plot->setAxisScale(QwtPlot::xBottom, t0, tEnd, (tEnd - t0) / 10);
        plot->setAxisAutoScale(QwtPlot::yLeft);
    }
    setHorizontalLine(anchorCurve, t0, t0, 0.0);
    setReferenceLines(t0, tEnd);
    plot->replot();
    if (base)
        zoomer->setZoomBase(false);
}

void Graph::applyPens()
{
    const int width = sharedPen().width();
    for (QwtPlotCurve *curve : {setpointCurve, lowerBoundCurve, upperBoundCurve}) {
        QPen pen = curve->pen();
        pen.setWidth(width);
        curve->setPen(pen);
    }
    sharedPen().setColor(color);
    sharedBrush().setColor(color);
    dataCurve->setPen(sharedPen());
    dataCurve->setBrush(sharedBrush());
}

bool Graph::inBaseView() const
{
    return zoomer && zoomer->zoomRectIndex() == 0;
}

// First time of the curve and the end of the time axis: the next whole half
// minute above the last sample. Times that cannot be drawn are clamped.
void Graph::timeSpan(double *t0, double *tEnd) const
{
    const int n = qMin(times.size(), torques.size());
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
    setHorizontalLine(setpointCurve, t0, tEnd, reference);
    setHorizontalLine(lowerBoundCurve, t0, tEnd, reference - tolerance);
    setHorizontalLine(upperBoundCurve, t0, tEnd, reference + tolerance);
}

void Graph::resetAverage()
{
    averageSum = 0.0;
    averageCount = 0;
}

void Graph::addToAverage(double val)
{
    averageSum += val;
    averageCount += 1;
    emit average(averageSum / averageCount);
}

void Graph::setSector(QString val)
{
    sector = val;
}

void Graph::setCode(QString val)
{
    code = val;
}

void Graph::setLot(QString val)
{
    lot = val;
}

void Graph::setReference(double val)
{
    reference = val;
    redraw();
    emit contentsChanged();
}

void Graph::setTolerance(double val)
{
    tolerance = val;
    redraw();
    emit contentsChanged();
}

void Graph::setColor(QColor col)
{
    color = col;
    redraw();
}
