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

// The Qwt plot of one implant: a view of the Implant, which it reads in place
// and redraws when it changes. The plot lives in the implant's tab; this
// object configures it and owns it.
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

public slots:
    // Draws the samples again from scratch: they may have changed in place.
    void redraw();

private:
    void refresh();
    void forgetSamples();
    void applyPens();
    bool inBaseView() const;
    void timeSpan(double *t0, double *tEnd) const;
    void setReferenceLines(double t0, double tEnd);
    void forgetPlot();

    QwtPlot *plotWidget = nullptr;
    QPointer<Implant> shown;
    QwtPlotCurve *data = nullptr;
    QwtPlotCurve *setpoint = nullptr;
    QwtPlotCurve *upperBound = nullptr;
    QwtPlotCurve *lowerBound = nullptr;
    QwtPlotCurve *anchor = nullptr;
    QwtPlotGrid *grid = nullptr;
    MyZoomer *zoom = nullptr;
    Picker *pick = nullptr;
    SampleSeries *samples = nullptr; // owned by the data curve
    QPen pen;
    QBrush brush;
};

#endif
