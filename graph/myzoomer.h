#ifndef VORNA_GRAPH_MYZOOMER_H
#define VORNA_GRAPH_MYZOOMER_H

#include <QRectF>
#include <QStack>
#include <qwt_plot_zoomer.h>

// Rubber-band zoomer of a plot canvas: left-drag corner to corner zooms in, a
// right click returns to the base view. Every zoom step is announced so the
// graph can redraw (and rescale when back in the base view).
class MyZoomer : public QwtPlotZoomer
{
    Q_OBJECT

public:
    explicit MyZoomer(QWidget *canvas);

signals:
    void zoomChanged(QStack<QRectF> stack, uint index);

public slots:
    void zoom(const QRectF &rect) override;
    void zoom(int up) override;
};

#endif
