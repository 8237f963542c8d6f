#ifndef VORNA_GRAPH_TORQUESCALEENGINE_H
#define VORNA_GRAPH_TORQUESCALEENGINE_H

#include <qwt_scale_engine.h>

// The torque axis' automatic scale: the linear scale of the plot library, with
// some room above the highest line, so that the upper band line or a peak
// never lies on the plot's top frame, where it cannot be told from it.
class TorqueScaleEngine : public QwtLinearScaleEngine
{
public:
    // The room above the highest line, as a share of the span of the lines.
    static constexpr double headroom = 0.05;

    void autoScale(int maxNumSteps, double &x1, double &x2, double &stepSize) const override;
};

#endif
