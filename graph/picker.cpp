/*
 * Marks and picks the curve sample nearest the mouse while Shift alone is held, working as an
 * event filter on the plot canvas. Mouse moves and non-left releases only draw a larger ellipse
 * over the nearest sample. A Shift+left release picks that sample, emits its y value and consumes
 * the event. The constructor forces mouse tracking on, and the destructor restores the earlier
 * setting if the canvas still exists.
 */
#include "graph/picker.h"

#include <QMouseEvent>
#include <QWidget>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_directpainter.h>
#include <qwt_symbol.h>

namespace {
QwtSymbol *copyOf(const QwtSymbol *symbol)
{
    if (!symbol)
        return nullptr;
    return new QwtSymbol(symbol->style(), symbol->brush(), symbol->pen(), symbol->size());
}

bool onlyShift(const QMouseEvent *event)
{
    // The comparison is exact: Shift together with Control or Alt does not count.
    return event->modifiers() == Qt::ShiftModifier;
}
} // namespace

Picker::Picker(QwtPlot *p, QwtPlotCurve *c)
    : plot(p), curve(c), canvas(p->canvas()), directPainter(new QwtPlotDirectPainter(this))
{
    canvas->installEventFilter(this);
    // Marking follows the mouse with Shift held, also with no button pressed.
    trackingBefore = canvas->hasMouseTracking();
    canvas->setMouseTracking(true);
}

Picker::~Picker()
{
    if (!canvas)
        return;
    canvas->removeEventFilter(this);
    canvas->setMouseTracking(trackingBefore);
}

bool Picker::eventFilter(QObject *watched, QEvent *event)
{
    // canvas is a QPointer, so it turns null once the canvas is destroyed; events then pass
    // through untouched.
    if (!canvas || watched != canvas)
        return false;
    if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (onlyShift(mouse))
            markNearest(mouse->pos());
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) {
        if (onlyShift(mouse))
            markNearest(mouse->pos());
        return false;
    }
    if (!onlyShift(mouse))
        return false;
    // closestPoint returns -1 when no point is found; nothing is emitted then, but the release is
    // still consumed.
    selectedIndex = curve->closestPoint(mouse->pos());
    if (selectedIndex >= 0)
        emit ySelected(curve->sample(static_cast<size_t>(selectedIndex)).y());
    // Returning true keeps this release from reaching the canvas and any handler behind it.
    return true;
}

void Picker::markNearest(const QPoint &pos)
{
    selectedIndex = curve->closestPoint(pos);
    if (selectedIndex < 0)
        return;
    QwtSymbol *kept = copyOf(curve->symbol());
    // The mark scales with the line width: a pen 2 wide gives an 8 by 8 ellipse.
    const int side = 4 * curve->pen().width();
    auto *mark = new QwtSymbol(QwtSymbol::Ellipse, curve->brush(), curve->pen(), QSize(side, side));
    plot->replot();
    // The replot only schedules painting; the mark is drawn over the fresh
    // picture, so bring that picture about first.
    canvas->repaint();
    // The symbol is swapped only for the direct draw of this one sample and the copy is put back,
    // so the curve keeps its normal look.
    curve->setSymbol(mark);
    directPainter->drawSeries(curve, selectedIndex, selectedIndex);
    curve->setSymbol(kept);
}
