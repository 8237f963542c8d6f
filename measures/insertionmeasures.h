#ifndef VORNA_MEASURES_INSERTIONMEASURES_H
#define VORNA_MEASURES_INSERTIONMEASURES_H

#include <QVector>
#include <deque>

// The clinical measures of one insertion, kept as running sums so that each
// new sample costs the same whatever the length of the curve.
//
// An idle meter reads a few tenths of Ncm either side of zero. A sample counts
// as insertion only at or above the idle threshold, well above that noise and
// well below any insertion torque; the insertion runs from the first to the
// last such sample, and its time, mean and integral are taken over that span
// only, so idle stretches before and after it (and a missing Zero) change
// nothing. Negative readings count as 0 in the integral, the mean and the time
// above the reference: they do no insertion work.
class InsertionMeasures
{
public:
    // Ncm; the help pages name it.
    static constexpr double idleThreshold = 2.0;
    // The final torque is the highest one in this last stretch of the insertion.
    static constexpr double finalStretch = 1.0;

    explicit InsertionMeasures(double reference = 0.0);

    // The measures of a whole curve, in one pass.
    static InsertionMeasures of(const QVector<double> &times, const QVector<double> &torques,
                                double reference);

    // One more sample: time in seconds on the sample time axis, torque in Ncm.
    void add(double time, double torque);

    int sampleCount() const { return samples; }
    double reference() const { return referenceTorque; }
    // At least one sample at or above the idle threshold: without it there is
    // nothing to judge.
    bool hasInsertion() const { return insertionSamples > 0; }

    // The highest reading of the whole curve.
    double peak() const { return peakTorque; }
    // The seating torque: the highest torque in the last second of the
    // insertion, so that the release after it does not count.
    double finalTorque() const;
    // Mean over the samples of the insertion, from its first to its last.
    double meanTorque() const;
    // Torque-time integral over the insertion, Ncm·s, trapezoid rule on the
    // sample time axis.
    double integral() const;
    // From the first to the last sample at or above the idle threshold, seconds.
    double insertionTime() const;
    // Time the curve spent strictly above the reference, seconds (linear
    // between samples, so a crossing counts from where the line crosses).
    double timeAboveReference() const { return aboveReference; }

    // Whether this was the last sample taken in, to tell whether a curve that
    // may have been replaced still starts with what was measured.
    bool isLastSample(double time, double torque) const;

private:
    struct Sample
    {
        double time;
        double torque;
    };

    void addSegment(double time, double torque);
    void addInsertionSample(double time, double torque);

    double referenceTorque;
    int samples = 0;
    double peakTorque = 0.0;
    double aboveReference = 0.0;
    // Running totals over the whole curve; the insertion's are differences.
    double area = 0.0;
    double torqueSum = 0.0;
    int counted = 0;
    // The totals just before the insertion's first sample and at its last one.
    int insertionSamples = 0;
    double firstTime = 0.0;
    double lastTime = 0.0;
    double areaAtFirst = 0.0;
    double areaAtLast = 0.0;
    double sumBeforeFirst = 0.0;
    double sumAtLast = 0.0;
    int countBeforeFirst = 0;
    int countAtLast = 0;
    // Insertion samples of the last second, torques falling from the front.
    std::deque<Sample> lastStretch;
    double previousTime = 0.0;
    double previousTorque = 0.0;
    bool hasPrevious = false;
    double lastSeenTime = 0.0;
    double lastSeenTorque = 0.0;
};

#endif
