/*
 * Widens the automatic torque range upward by headroom before the linear engine picks its ticks;
 * lines at 10 and 30 give an upper input of 31.
 */
#include "graph/torquescaleengine.h"

#include <QtGlobal>

void TorqueScaleEngine::autoScale(int maxNumSteps, double &x1, double &x2, double &stepSize) const
{
    const double bottom = qMin(x1, x2);
    const double top = qMax(x1, x2);
    x1 = bottom;
    x2 = top + headroom * (top - bottom);
    QwtLinearScaleEngine::autoScale(maxNumSteps, x1, x2, stepSize);
}
