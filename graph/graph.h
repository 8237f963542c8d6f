#ifndef VORNA_GRAPH_GRAPH_H
#define VORNA_GRAPH_GRAPH_H

#include "model/implant.h"

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QPointer>

class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class MyZoomer;
class Picker;
class SampleSeries;
class StripPainter;

// The Qwt plot of one implant: a view of the Implant, which it reads in place
// and redraws when it changes. The plot lives in the implant's tab; this
// object configures it and owns it. A new sample is painted as a strip of the
// canvas at the next screen frame; the plot is replotted only when a scale or
// anything else on it changes.
class Graph : public QObject
{
    Q_OBJECT

public:
    Graph(QwtPlot *plot, Implant *implant);
    ~Graph() override;

    Implant *implant() const { return shown; }
    QwtPlot *plot() const { return plotWidget; }
    QwtPlotCurve *dataCurve() const { return data; }
    QwtPlotCurve *setpointCurve() const { return setpoint; }
    QwtPlotCurve *upperBoundCurve() const { return upperBound; }
    QwtPlotCurve *lowerBoundCurve() const { return lowerBound; }
    QwtPlotCurve *anchorCurve() const { return anchor; }
    MyZoomer *zoomer() const { return zoom; }
    Picker *picker() const { return pick; }

    void setupPlot();
    void setAveraging(bool on);
    void retranslate();

    // The curve's line style, width and fill; the colour is the implant's.
    void setCurveStyle(const QPen &pen, const QBrush &brush);
    QPen curvePen() const { return pen; }
    QBrush curveBrush() const { return brush; }

    static QString timeTitle();
    static QString torqueTitle();

    // Paints the samples waiting for the next screen frame now.
    void paintPending();

public slots:
    // Draws the samples again from scratch: they may have changed in place.
    void redraw();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNewSamples();
    bool needsReplot();
    bool torqueScaleWouldChange() const;
    QRect newSamplesStrip() const;
    void refresh();
    void forgetSamples();
    void applyPens();
    bool inBaseView() const;
    void timeSpan(double *t0, double *tEnd) const;
    void setReferenceLines(double t0, double tEnd);
    void forgetPlot();

    QwtPlot *plotWidget = nullptr;
    QPointer<Implant> shown;
    QwtPlotCurve *data = nullptr; // a DataCurve
    QwtPlotCurve *setpoint = nullptr;
    QwtPlotCurve *upperBound = nullptr;
    QwtPlotCurve *lowerBound = nullptr;
    QwtPlotCurve *anchor = nullptr;
    QwtPlotGrid *grid = nullptr;
    MyZoomer *zoom = nullptr;
    Picker *pick = nullptr;
    SampleSeries *samples = nullptr; // owned by the data curve
    StripPainter *strips = nullptr;  // a child of the plot
    QPen pen;
    QBrush brush;
    // What the plot shows: the samples drawn (by a replot or in strips), and
    // the span of the time axis and reference lines of the last replot.
    int drawnCount = 0;
    double drawnT0 = 0.0;
    double drawnTEnd = 0.0;
    bool styleChanged = false;
    bool replotWhenShown = false;
};

#endif
