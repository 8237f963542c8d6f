#ifndef VORNA_TOOLS_SIMOPTIONS_H
#define VORNA_TOOLS_SIMOPTIONS_H

#include <string>
#include <vector>

// Command-line options of vorna-meter-sim.
struct SimOptions
{
    enum class Base { Idle, Insertion, Script };
    enum class Trigger { Acquire, Now };

    std::string linkPath;
    std::string logPath;
    // One line per received byte with its arrival time, to check the pacing.
    std::string byteLogPath;
    Base base = Base::Idle;
    std::string scriptPath;
    std::vector<double> script;
    Trigger trigger = Trigger::Acquire;
    double startDelay = 0.5;
    bool repeat = false;
    double gap = 3.0;
    bool hasPeak = false;
    double peak = 0.0;
    double ramp = 4.0;
    double hold = 0.4;
    double release = 0.6;
    double noise = 0.3;
    double idleOffset = 0.2;
    double rate = 50.0;
    double batteryVolts = 3.95;
    long timeoutRaw = 120000;
    unsigned seed = 1;
    // Faults
    double silentAfter = -1.0;
    double noiseAfter = -1.0;
    bool garbage = false;
    bool split = false;
    bool unknownType = false;
    bool outOfRange = false;
    bool help = false;

    // Parses argv; returns false with a message in error on bad input.
    static bool parse(int argc, char **argv, SimOptions &options, std::string &error);
    static std::string usage();
};

#endif
