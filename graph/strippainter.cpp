#include "graph/strippainter.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

namespace {
const int fallbackFrameMs = 16;
} // namespace

StripPainter::StripPainter(QwtPlot *p) : QObject(p), plot(p)
{
    frameTimer.setSingleShot(true);
    connect(&frameTimer, &QTimer::timeout, this, &StripPainter::paintPending);
}

QwtPlotCanvas *StripPainter::plotCanvas() const
{
    return plot ? qobject_cast<QwtPlotCanvas *>(plot->canvas()) : nullptr;
}

bool StripPainter::canPaint() const
{
    const QwtPlotCanvas *canvas = plotCanvas();
    return canvas && canvas->testPaintAttribute(QwtPlotCanvas::BackingStore) &&
           canvas->backingStore() && !canvas->testAttribute(Qt::WA_StyledBackground) &&
           canvas->borderRadius() <= 0.0;
}

bool StripPainter::holdsPicture() const
{
    if (!canPaint())
        return false;
    const QwtPlotCanvas *canvas = plotCanvas();
    const QPixmap *store = canvas->backingStore();
    return !store->isNull() && store->size() == canvas->size() * store->devicePixelRatio();
}

// One frame of the screen the plot is on.
int StripPainter::frameInterval() const
{
    const QScreen *screen = plot ? plot->screen() : nullptr;
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    if (rate < 1.0)
        return fallbackFrameMs;
    return qBound(1, static_cast<int>(1000.0 / rate), 100);
}

void StripPainter::add(const QRect &strip)
{
    if (strip.isEmpty())
        return;
    pending = pending.united(strip);
    if (!frameTimer.isActive())
        frameTimer.start(frameInterval());
}

void StripPainter::drop()
{
    frameTimer.stop();
    pending = QRect();
}

void StripPainter::paintPending()
{
    const QRect strip = pending;
    drop();
    QwtPlotCanvas *canvas = plotCanvas();
    // Without a current picture the canvas paints everything anyway. A canvas
    // hidden meanwhile still gets the strip into its picture, which it shows
    // again as it is.
    if (!canvas || !holdsPicture())
        return;
    const QRect area = strip & canvas->contentsRect();
    if (area.isEmpty())
        return;
    paintStrip(area);
    canvas->update(area);
}

// As the canvas paints its backing store (background, then the plot's items
// in their order), clipped to the strip.
void StripPainter::paintStrip(const QRect &area)
{
    QwtPlotCanvas *canvas = plotCanvas();
    auto *store = const_cast<QPixmap *>(canvas->backingStore());
    QPixmap background(area.size() * store->devicePixelRatio());
    background.setDevicePixelRatio(store->devicePixelRatio());
    QwtPainter::fillPixmap(canvas, background, area.topLeft());

    QPainter painter(store);
    painter.setClipRect(area);
    painter.drawPixmap(area.topLeft(), background);
    plot->drawCanvas(&painter);
}
