#include "measures/verdict.h"

#include "measures/insertionmeasures.h"

#include <algorithm>
#include <cmath>

namespace {

// Peaks and bands come from one-decimal fields and from files written with six
// significant digits: a peak equal to a bound at that precision is on it, even
// when binary arithmetic leaves (35.5 + 0.1) a hair away from 35.6.
bool beyond(double value, double bound)
{
    const double slack = 1e-9 * std::max(1.0, std::fabs(bound));
    return value - bound > slack;
}

} // namespace

Verdict::Kind Verdict::of(bool hasInsertion, double peak, double reference, double tolerance)
{
    // A peak that never left the idle noise judges nothing, whoever counted
    // the samples.
    if (!hasInsertion || peak < InsertionMeasures::idleThreshold)
        return None;
    const double low = reference - tolerance;
    const double high = reference + tolerance;
    if (beyond(low, peak))
        return Under;
    if (beyond(peak, high))
        return Over;
    return InRange;
}

QString Verdict::text(Kind kind)
{
    switch (kind) {
    case Under:
        return tr("Sotto");
    case InRange:
        return tr("Nel range");
    case Over:
        return tr("Sopra");
    case None:
        break;
    }
    return QString();
}
