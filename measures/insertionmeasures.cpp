#include "measures/insertionmeasures.h"

#include <algorithm>
#include <cmath>

namespace {

bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

double positivePart(double torque)
{
    return torque > 0.0 ? torque : 0.0;
}

// The part of a straight segment from (0, a) to (dt, b) that lies strictly
// above the level, in seconds.
double timeAbove(double a, double b, double dt, double level)
{
    if (a > level && b > level)
        return dt;
    if (a <= level && b <= level)
        return 0.0;
    const double high = std::max(a, b);
    return dt * (high - level) / std::fabs(b - a);
}

} // namespace

InsertionMeasures::InsertionMeasures(double reference) : referenceTorque(reference)
{
}

InsertionMeasures InsertionMeasures::of(const QVector<double> &times,
                                        const QVector<double> &torques, double reference)
{
    InsertionMeasures measures(reference);
    const int count = std::min(times.size(), torques.size());
    for (int i = 0; i < count; ++i)
        measures.add(times.at(i), torques.at(i));
    return measures;
}

void InsertionMeasures::add(double time, double torque)
{
    ++samples;
    lastSeenTime = time;
    lastSeenTorque = torque;
    // A damaged sample is counted but measures nothing.
    if (!std::isfinite(time) || !std::isfinite(torque))
        return;
    if (hasPrevious)
        addSegment(time, torque);
    if (torque > 0.0) {
        if (positiveCount == 0)
            firstPositiveTime = time;
        ++positiveCount;
        positiveSum += torque;
        lastPositiveTime = time;
        lastPositiveTorque = torque;
        peakTorque = std::max(peakTorque, torque);
    }
    previousTime = time;
    previousTorque = torque;
    hasPrevious = true;
}

// Time that runs backwards or stands still adds no area.
void InsertionMeasures::addSegment(double time, double torque)
{
    const double dt = time - previousTime;
    if (!(dt > 0.0))
        return;
    const double a = positivePart(previousTorque);
    const double b = positivePart(torque);
    area += dt * (a + b) / 2.0;
    aboveReference += timeAbove(a, b, dt, referenceTorque);
}

double InsertionMeasures::meanTorque() const
{
    return positiveCount > 0 ? positiveSum / positiveCount : 0.0;
}

double InsertionMeasures::insertionTime() const
{
    return positiveCount > 0 ? lastPositiveTime - firstPositiveTime : 0.0;
}

bool InsertionMeasures::isLastSample(double time, double torque) const
{
    return samples > 0 && sameValue(time, lastSeenTime) && sameValue(torque, lastSeenTorque);
}
