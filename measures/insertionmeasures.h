#ifndef VORNA_MEASURES_INSERTIONMEASURES_H
#define VORNA_MEASURES_INSERTIONMEASURES_H

#include <QVector>

// The clinical measures of one insertion, kept as running sums so that each
// new sample costs the same whatever the length of the curve.
//
// "Above zero" means a torque strictly greater than 0 Ncm. Negative readings
// (a reversed screw, an offset after zeroing) count as 0 in the integral and
// in the time above the reference: they do no insertion work.
class InsertionMeasures
{
public:
    explicit InsertionMeasures(double reference = 0.0);

    // The measures of a whole curve, in one pass.
    static InsertionMeasures of(const QVector<double> &times, const QVector<double> &torques,
                                double reference);

    // One more sample: time in seconds on the sample time axis, torque in Ncm.
    void add(double time, double torque);

    int sampleCount() const { return samples; }
    double reference() const { return referenceTorque; }
    // At least one sample above zero: without it there is nothing to judge.
    bool hasInsertion() const { return positiveCount > 0; }

    double peak() const { return peakTorque; }
    // The last sample above zero before the curve went back to zero.
    double finalTorque() const { return lastPositiveTorque; }
    // Mean over the samples above zero.
    double meanTorque() const;
    // Torque-time integral, Ncm·s, trapezoid rule on the sample time axis.
    double integral() const { return area; }
    // From the first to the last sample above zero, seconds.
    double insertionTime() const;
    // Time the curve spent strictly above the reference, seconds (linear
    // between samples, so a crossing counts from where the line crosses).
    double timeAboveReference() const { return aboveReference; }

    // Whether this was the last sample taken in, to tell whether a curve that
    // may have been replaced still starts with what was measured.
    bool isLastSample(double time, double torque) const;

private:
    void addSegment(double time, double torque);

    double referenceTorque;
    int samples = 0;
    int positiveCount = 0;
    double positiveSum = 0.0;
    double peakTorque = 0.0;
    double lastPositiveTorque = 0.0;
    double firstPositiveTime = 0.0;
    double lastPositiveTime = 0.0;
    double area = 0.0;
    double aboveReference = 0.0;
    double previousTime = 0.0;
    double previousTorque = 0.0;
    bool hasPrevious = false;
    double lastSeenTime = 0.0;
    double lastSeenTorque = 0.0;
};

#endif
