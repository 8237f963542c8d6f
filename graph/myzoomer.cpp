/*
 * Configures a Qwt rubber-band zoomer and announces every zoom step, whether by rectangle or by
 * moving in the zoom stack. Each signal carries the whole zoom stack and the current index, read
 * after the base class has already changed the view.
 */
#include "graph/myzoomer.h"

#include <qwt_picker_machine.h>

MyZoomer::MyZoomer(QWidget *canvas) : QwtPlotZoomer(canvas, true)
{
    setTrackerMode(QwtPicker::AlwaysOff);
    setMousePattern(QwtEventPattern::MouseSelect1, Qt::LeftButton, Qt::NoModifier);
    setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::NoModifier);
    setRubberBandPen(QPen(Qt::darkBlue));
    // Press starts the rectangle, dragging moves its opposite corner, release zooms.
    setStateMachine(new QwtPickerDragRectMachine);
    setRubberBand(QwtPicker::RectRubberBand);
}

void MyZoomer::zoom(const QRectF &rect)
{
    // The base zoom runs first, so zoomStack() and zoomRectIndex() already show the new state when
    // the signal goes out.
    QwtPlotZoomer::zoom(rect);
    emit zoomChanged(zoomStack(), zoomRectIndex());
}

void MyZoomer::zoom(int up)
{
    QwtPlotZoomer::zoom(up);
    emit zoomChanged(zoomStack(), zoomRectIndex());
}
