#ifndef VORNA_GRAPH_TIMESCALEDRAW_H
#define VORNA_GRAPH_TIMESCALEDRAW_H

#include <QTime>
#include <qwt_scale_draw.h>

// Labels the time axis as minutes and seconds ("m:ss") counted from baseTime.
class TimeScaleDraw : public QwtScaleDraw
{
public:
    explicit TimeScaleDraw(const QTime &base);

    QwtText label(double v) const override;

    QTime baseTime;
};

#endif
