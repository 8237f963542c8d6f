#ifndef VORNA_MEASURES_INSERTIONMEASURES_H
#define VORNA_MEASURES_INSERTIONMEASURES_H

#include <QVector>
#include <deque>

// The clinical measures of one insertion, kept as running sums so that each
// new sample costs the same whatever the length of the curve.
//
// An idle meter reads a few tenths of Ncm either side of zero. A sample counts
// as insertion only at or above the idle threshold, well above that noise and
// well below any insertion torque. A torque episode runs from the first to the
// last such sample; an idle stretch of more than a second (more than a second
// between two such samples, with idle samples between them) ends it, and the
// next such sample starts another (an insertion, a rest, a re-tightening). The insertion's
// time, mean and integral are taken over its episodes only, so idle stretches
// before, between and after them (and a missing Zero) change nothing; a
// shorter idle stretch inside an episode stays in it. Negative readings count
// as 0 in the integral, the mean and the time above the reference: they do no
// insertion work.
class InsertionMeasures
{
public:
    // Ncm; the help pages name it.
    static constexpr double idleThreshold = 2.0;
    // The final torque is the highest one in this last stretch of the insertion.
    static constexpr double finalStretch = 1.0;
    // Seconds: a longer idle stretch ends a torque episode.
    static constexpr double longestIdle = 1.0;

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
    // The seating torque: the highest torque in the last second of the last
    // episode, so that the release after it does not count.
    double finalTorque() const;
    // Mean over the samples of the episodes, each from its first to its last.
    double meanTorque() const;
    // Torque-time integral over the episodes, Ncm·s, trapezoid rule on the
    // sample time axis.
    double integral() const;
    // The episodes' times added up (each from its first to its last sample at
    // or above the idle threshold), seconds.
    double insertionTime() const;
    // How many torque episodes the curve holds (0 without an insertion).
    int episodeCount() const { return episodes; }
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
    void startEpisode(double time);
    void addInsertionSample(double time, double torque);

    double referenceTorque;
    int samples = 0;
    double peakTorque = 0.0;
    double aboveReference = 0.0;
    // Running totals over the whole curve; the insertion's are differences.
    double area = 0.0;
    double torqueSum = 0.0;
    int counted = 0;
    // The episodes before the current one, added up.
    int episodes = 0;
    double earlierTime = 0.0;
    double earlierArea = 0.0;
    double earlierSum = 0.0;
    int earlierCount = 0;
    // The totals just before the current episode's first sample and at its last one.
    int insertionSamples = 0;
    // An idle sample came after the last insertion sample: a gap without one
    // is missing samples, not a rest.
    bool idleSinceLast = false;
    double firstTime = 0.0;
    double lastTime = 0.0;
    double areaAtFirst = 0.0;
    double areaAtLast = 0.0;
    double sumBeforeFirst = 0.0;
    double sumAtLast = 0.0;
    int countBeforeFirst = 0;
    int countAtLast = 0;
    // Samples of the current episode's last second, torques falling from the front.
    std::deque<Sample> lastStretch;
    double previousTime = 0.0;
    double previousTorque = 0.0;
    bool hasPrevious = false;
    double lastSeenTime = 0.0;
    double lastSeenTorque = 0.0;
};

#endif
