#include "sound/cuerules.h"

#include "measures/insertionmeasures.h"
#include "measures/verdict.h"

#include <algorithm>

void CueRules::setRun(Run run)
{
    if (run != currentRun)
        forget();
    currentRun = run;
}

void CueRules::forget()
{
    lastZone = Zone::Quiet;
    cued = false;
    chimed = false;
}

// The verdict's rule, applied to the live torque: the same bounds, the same
// slack on them and the same idle threshold as the colours.
CueRules::Zone CueRules::zoneOf(double torque, double reference, double tolerance)
{
    // Without a band (an implant with no reference yet) there is nothing to tell.
    if (reference + tolerance <= 0.0)
        return Zone::Quiet;
    switch (Verdict::of(true, torque, reference, tolerance)) {
    case Verdict::InRange:
        return Zone::InBand;
    case Verdict::Over:
        return Zone::Above;
    case Verdict::Under:
        return torque >= approachShare * (reference - tolerance) ? Zone::Approaching : Zone::Quiet;
    case Verdict::None:
        break;
    }
    return Zone::Quiet;
}

double CueRules::tickInterval(double torque, double lowerBound)
{
    const double start = approachShare * lowerBound;
    const double span = lowerBound - start;
    const double progress = span > 0.0 ? std::clamp((torque - start) / span, 0.0, 1.0) : 1.0;
    return slowestTick - (slowestTick - fastestTick) * progress;
}

double CueRules::warningInterval(double torque, double reference, double tolerance)
{
    const double upper = reference + tolerance;
    // A band with no tolerance still grows urgent over a tenth of its bound.
    const double span = std::max(tolerance, 0.1 * upper);
    const double excess = span > 0.0 ? std::clamp((torque - upper) / span, 0.0, 1.0) : 1.0;
    return slowestWarning - (slowestWarning - fastestWarning) * excess;
}

CueRules::Cue CueRules::repeatEvery(double seconds, double interval, Cue cue)
{
    // The samples' times are whole milliseconds: a millisecond's slack.
    if (cued && seconds - lastCueAt < interval - 0.001)
        return Cue::None;
    cued = true;
    lastCueAt = seconds;
    return cue;
}

CueRules::Cue CueRules::onSample(double seconds, double torque, double reference, double tolerance)
{
    if (currentRun != Run::Acquiring)
        return Cue::None;
    if (torque < InsertionMeasures::idleThreshold) {
        forget();
        return Cue::None;
    }
    const Zone zone = zoneOf(torque, reference, tolerance);
    const Zone before = lastZone;
    lastZone = zone;
    if (zone != before)
        cued = false; // a new zone cues at once
    switch (zone) {
    case Zone::Quiet:
        return Cue::None;
    case Zone::Approaching:
        return repeatEvery(seconds, tickInterval(torque, reference - tolerance), Cue::Tick);
    case Zone::Above:
        return repeatEvery(seconds, warningInterval(torque, reference, tolerance), Cue::Warning);
    case Zone::InBand:
        if (zone == before || (chimed && seconds - lastChimeAt < chimeGap))
            return Cue::None;
        chimed = true;
        lastChimeAt = seconds;
        return Cue::Chime;
    }
    return Cue::None;
}
