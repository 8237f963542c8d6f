#ifndef VORNA_SOUND_CUERULES_H
#define VORNA_SOUND_CUERULES_H

// Which sound the live torque calls for, sample by sample. The zones are the
// verdict's own (Verdict::of on the live torque, the idle threshold of the
// measures), so that a cue never tells what the colours do not show:
//   below 70 % of the lower bound, or idle   nothing
//   from 70 % of the lower bound             soft ticks, faster as it rises
//   in the band                              one chime on entering, then quiet
//   above the upper bound                    a warning, repeated while above,
//                                            faster the further above
// Only while acquiring; a pause, a stop or an idle stretch starts afresh.
// Time is the sample's own (seconds on the acquisition's axis), so the rules
// are the same in a test as at the chair.
class CueRules
{
public:
    enum class Cue { None, Tick, Chime, Warning };
    enum class Run { Stopped, Acquiring, Paused };
    enum class Zone { Quiet, Approaching, InBand, Above };

    // Ticks start at this share of the lower bound.
    static constexpr double approachShare = 0.70;
    // Seconds between ticks at the start of the approach and at the bound.
    static constexpr double slowestTick = 0.60;
    static constexpr double fastestTick = 0.15;
    // Seconds between warnings just above the bound and a tolerance further.
    static constexpr double slowestWarning = 0.50;
    static constexpr double fastestWarning = 0.20;
    // A torque wavering on a bound chimes once, not at every crossing.
    static constexpr double chimeGap = 1.0;

    void setRun(Run run);
    Run run() const { return currentRun; }

    // The cue due for this sample, or None.
    Cue onSample(double seconds, double torque, double reference, double tolerance);

    static Zone zoneOf(double torque, double reference, double tolerance);
    static double tickInterval(double torque, double lowerBound);
    static double warningInterval(double torque, double reference, double tolerance);

private:
    void forget();
    Cue repeatEvery(double seconds, double interval, Cue cue);

    Run currentRun = Run::Stopped;
    Zone lastZone = Zone::Quiet;
    bool cued = false;
    double lastCueAt = 0.0;
    bool chimed = false;
    double lastChimeAt = 0.0;
};

#endif
