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

// Sample times come from sums of poll periods: a sample one second back
// within this slack still belongs to the last second.
constexpr double timeSlack = 1e-9;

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
    if (torque >= idleThreshold &&
        (insertionSamples == 0 || (idleSinceLast && time - lastTime > longestIdle + timeSlack)))
        startEpisode(time);
    idleSinceLast = insertionSamples > 0 && torque < idleThreshold;
    torqueSum += positivePart(torque);
    ++counted;
    peakTorque = std::max(peakTorque, torque);
    if (torque >= idleThreshold)
        addInsertionSample(time, torque);
    previousTime = time;
    previousTorque = torque;
    hasPrevious = true;
}

// The episode so far joins the earlier ones; the new one starts at this
// sample, without the idle stretch that leads to it.
void InsertionMeasures::startEpisode(double time)
{
    if (insertionSamples > 0) {
        earlierTime += lastTime - firstTime;
        earlierArea += areaAtLast - areaAtFirst;
        earlierSum += sumAtLast - sumBeforeFirst;
        earlierCount += countAtLast - countBeforeFirst;
    }
    ++episodes;
    lastStretch.clear();
    sumBeforeFirst = torqueSum;
    countBeforeFirst = counted;
    areaAtFirst = area;
    firstTime = time;
}

void InsertionMeasures::addInsertionSample(double time, double torque)
{
    ++insertionSamples;
    lastTime = time;
    areaAtLast = area;
    sumAtLast = torqueSum;
    countAtLast = counted;
    // A sliding maximum: what is lower than the new torque can never be the
    // highest again, and what is more than a second old has left the stretch.
    while (!lastStretch.empty() && lastStretch.back().torque <= torque)
        lastStretch.pop_back();
    lastStretch.push_back({time, torque});
    while (lastStretch.front().time < time - finalStretch - timeSlack)
        lastStretch.pop_front();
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

double InsertionMeasures::finalTorque() const
{
    return lastStretch.empty() ? 0.0 : lastStretch.front().torque;
}

double InsertionMeasures::meanTorque() const
{
    const int count = earlierCount + countAtLast - countBeforeFirst;
    return insertionSamples > 0 && count > 0 ? (earlierSum + sumAtLast - sumBeforeFirst) / count
                                             : 0.0;
}

double InsertionMeasures::integral() const
{
    return insertionSamples > 0 ? earlierArea + areaAtLast - areaAtFirst : 0.0;
}

double InsertionMeasures::insertionTime() const
{
    return insertionSamples > 0 ? earlierTime + lastTime - firstTime : 0.0;
}

bool InsertionMeasures::isLastSample(double time, double torque) const
{
    return samples > 0 && sameValue(time, lastSeenTime) && sameValue(torque, lastSeenTorque);
}
