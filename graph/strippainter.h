#ifndef VORNA_GRAPH_STRIPPAINTER_H
#define VORNA_GRAPH_STRIPPAINTER_H

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QwtPlot;
class QwtPlotCanvas;

// Paints strips of a plot's canvas again, straight into the canvas' backing
// store, and has the canvas copy just those strips to the screen: what is new
// on the plot costs a few pixel columns instead of a replot. Strips gather
// until the next screen frame, so the canvas paints at most once per frame.
class StripPainter : public QObject
{
    Q_OBJECT

public:
    explicit StripPainter(QwtPlot *plot);

    // The canvas keeps a backing store this painter can draw into: a plain
    // Qwt canvas (no style sheet, square corners) with backing store on.
    bool canPaint() const;
    // The backing store holds a picture of the canvas' current size; it is
    // empty from a replot until the canvas has painted everything again.
    bool holdsPicture() const;

    // A strip in canvas coordinates to paint again at the next frame.
    void add(const QRect &strip);
    // Paints the gathered strips now.
    void paintPending();
    // Forgets the gathered strips: a whole paint is on its way.
    void drop();

private:
    QwtPlotCanvas *plotCanvas() const;
    int frameInterval() const;
    void paintStrip(const QRect &area);

    QPointer<QwtPlot> plot;
    QRect pending;
    QTimer frameTimer;
};

#endif
