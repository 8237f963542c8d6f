#ifndef VORNA_GRAPH_PICKER_H
#define VORNA_GRAPH_PICKER_H

#include <QObject>
#include <QPointer>

class QPoint;
class QWidget;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotDirectPainter;

// Picks points of a curve for the average: with Shift held, moving the mouse
// marks the point nearest to it and a left click hands that point's torque on
// through ySelected(). Watches the plot canvas as an event filter.
class Picker : public QObject
{
    Q_OBJECT

public:
    Picker(QwtPlot *plot, QwtPlotCurve *curve);
    ~Picker() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    QwtPlot *plot = nullptr;
    QwtPlotCurve *curve = nullptr;
    int selectedIndex = -1;

signals:
    void ySelected(double);

private:
    void markNearest(const QPoint &pos);

    QPointer<QWidget> canvas;
    QwtPlotDirectPainter *directPainter = nullptr;
    bool trackingBefore = false;
};

#endif
