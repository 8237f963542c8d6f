#ifndef VORNA_TESTS_HELPERS_COUNTINGPLOT_H
#define VORNA_TESTS_HELPERS_COUNTINGPLOT_H

#include <qwt_plot.h>

// A plot that counts its replots, to tell which changes redraw it whole.
class CountingPlot : public QwtPlot
{
public:
    int replots = 0;
    void replot() override
    {
        ++replots;
        QwtPlot::replot();
    }
};

#endif
