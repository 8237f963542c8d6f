/*
 * Parses the simulator's command line into SimOptions. parse walks argv, treating --help and
 * --repeat as flags and every other known option as taking the next argument, which for numeric
 * options must parse in full and meet a minimum. --scenario and --fault both go to applyScenario,
 * which either sets the base scenario or switches on a fault; isFault sorts the two, and if only
 * faults are given the base becomes insertion. A script scenario reads its torque file during
 * parsing, so a bad file is a parse error. usage returns the help text.
 */
#include "simoptions.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
bool toNumber(const std::string &text, double &value)
{
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "1.5x" fails, and an empty string fails even though strtod
    // returns 0 for it. strtod skips leading spaces and also accepts forms such as "inf" and
    // "nan".
    return !text.empty() && end && *end == '\0';
}

bool readScript(const std::string &path, std::vector<double> &torques, std::string &error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const auto hash = line.find('#');
        // Everything from '#' to the end of the line is a comment.
        if (hash != std::string::npos)
            line.erase(hash);
        // Commas and semicolons count as spaces, so "1.5, 2;3 # peak" yields 1.5, 2 and 3.
        for (char &c : line) {
            if (c == ',' || c == ';')
                c = ' ';
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            double value = 0;
            if (!toNumber(word, value)) {
                error = "bad torque '" + word + "' in " + path;
                return false;
            }
            // Torques are appended to o.script, so they add to anything already there.
            torques.push_back(value);
        }
    }
    // A file holding only comments or blank lines is refused.
    if (torques.empty()) {
        error = "no torques in " + path;
        return false;
    }
    return true;
}

bool applyScenario(const std::string &name, SimOptions &o, std::string &error)
{
    const std::string scriptPrefix = "script:";
    const std::string silentPrefix = "silent-after:";
    const std::string noisePrefix = "noise-after:";
    if (name == "idle") {
        o.base = SimOptions::Base::Idle;
    } else if (name == "insertion") {
        o.base = SimOptions::Base::Insertion;
    } else if (name.rfind(scriptPrefix, 0) == 0) {
        o.base = SimOptions::Base::Script;
        o.scriptPath = name.substr(scriptPrefix.size());
        return readScript(o.scriptPath, o.script, error);
    } else if (name.rfind(silentPrefix, 0) == 0) {
        // The seconds must be a non-negative number; "silent-after:" with nothing after it fails
        // in toNumber.
        if (!toNumber(name.substr(silentPrefix.size()), o.silentAfter) || o.silentAfter < 0) {
            error = "bad scenario " + name;
            return false;
        }
    } else if (name.rfind(noisePrefix, 0) == 0) {
        if (!toNumber(name.substr(noisePrefix.size()), o.noiseAfter) || o.noiseAfter < 0) {
            error = "bad scenario " + name;
            return false;
        }
    } else if (name == "garbage") {
        o.garbage = true;
    } else if (name == "split") {
        o.split = true;
    } else if (name == "unknown-type") {
        o.unknownType = true;
    } else if (name == "out-of-range") {
        o.outOfRange = true;
    } else {
        error = "unknown scenario " + name;
        return false;
    }
    return true;
}

bool isFault(const std::string &name)
{
    // These are the same names that applyScenario treats as faults; idle, insertion and script:
    // count as bases.
    return name == "garbage" || name == "split" || name == "unknown-type" ||
           name == "out-of-range" || name.rfind("silent-after:", 0) == 0 ||
           name.rfind("noise-after:", 0) == 0;
}
} // namespace

bool SimOptions::parse(int argc, char **argv, SimOptions &o, std::string &error)
{
    bool baseGiven = false;
    bool faultGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Returns at once: later arguments are never checked, and options parsed earlier stay
            // set.
            o.help = true;
            return true;
        }
        const bool flag = arg == "--repeat";
        if (flag) {
            o.repeat = true;
            continue;
        }
        static const char *const valued[] = {
            "--link",  "--log",         "--byte-log", "--scenario", "--fault",       "--trigger",
            "--peak",  "--start-delay", "--gap",      "--ramp",     "--hold",        "--release",
            "--noise", "--idle-offset", "--rate",     "--battery",  "--timeout-raw", "--seed"};
        // An unknown option is reported before its missing value would be.
        if (std::find(std::begin(valued), std::end(valued), arg) == std::end(valued)) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + arg;
            return false;
        }
        // The value is consumed even by options that do not use it as a number.
        const std::string value = argv[++i];
        double number = 0;
        // The value is parsed once up front; only the options that call needNumber use the result.
        const bool numeric = toNumber(value, number);
        auto needNumber = [&](double minimum) {
            // The minimum is inclusive, e.g. --ramp 0.01 is accepted and 0.009 is not.
            if (!numeric || number < minimum) {
                error = "bad value '" + value + "' for " + arg;
                return false;
            }
            return true;
        };
        if (arg == "--link") {
            o.linkPath = value;
        } else if (arg == "--log") {
            o.logPath = value;
        } else if (arg == "--byte-log") {
            o.byteLogPath = value;
        } else if (arg == "--scenario" || arg == "--fault") {
            // The first scenario that is not a fault marks a base as given, even if a later option
            // changes it.
            if (isFault(value))
                faultGiven = true;
            else
                baseGiven = true;
            if (!applyScenario(value, o, error))
                return false;
        } else if (arg == "--trigger") {
            if (value == "acquire")
                o.trigger = Trigger::Acquire;
            else if (value == "now")
                o.trigger = Trigger::Now;
            else {
                error = "bad trigger " + value;
                return false;
            }
        } else if (arg == "--peak") {
            if (!needNumber(0))
                return false;
            o.hasPeak = true;
            o.peak = number;
        } else if (arg == "--start-delay") {
            if (!needNumber(0))
                return false;
            o.startDelay = number;
        } else if (arg == "--gap") {
            if (!needNumber(0))
                return false;
            o.gap = number;
        } else if (arg == "--ramp") {
            if (!needNumber(0.01))
                return false;
            o.ramp = number;
        } else if (arg == "--hold") {
            if (!needNumber(0))
                return false;
            o.hold = number;
        } else if (arg == "--release") {
            if (!needNumber(0.01))
                return false;
            o.release = number;
        } else if (arg == "--noise") {
            if (!needNumber(0))
                return false;
            o.noise = number;
        } else if (arg == "--idle-offset") {
            // A negative idle offset is allowed down to -1000 Ncm.
            if (!needNumber(-1000))
                return false;
            o.idleOffset = number;
        } else if (arg == "--rate") {
            // --rate has both a lower and an upper bound, so it builds its own error message.
            if (!needNumber(0.1) || number > 1000) {
                error = "bad value '" + value + "' for --rate (0.1 to 1000)";
                return false;
            }
            o.rate = number;
        } else if (arg == "--battery") {
            if (!needNumber(0))
                return false;
            o.batteryVolts = number;
        } else if (arg == "--timeout-raw") {
            if (!needNumber(-2e9) || number > 2e9)
                return false;
            // Values between -2e9 and 2e9 fit in 32 bits; the cast truncates toward zero, e.g.
            // 120000.7 becomes 120000.
            o.timeoutRaw = long(number);
        } else if (arg == "--seed") {
            if (!needNumber(0))
                return false;
            // Truncated toward zero, e.g. 3.9 becomes seed 3.
            o.seed = unsigned(number);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // A fault alone plays it over an insertion.
    if (faultGiven && !baseGiven)
        o.base = Base::Insertion;
    return true;
}

std::string SimOptions::usage()
{
    // Plain text returned as is; the options and defaults it lists are kept by hand in step with
    // parse and the simulator.
    return R"(Usage: vorna-meter-sim [options]

Plays the Vorna torque meter on a pseudo-terminal, for the Vorna program and
its tests, or to train without the hardware. The first line on standard output
is the device path to open (give it to Vorna as the port), e.g. /dev/pts/5.
Runs until SIGTERM or SIGINT (Ctrl+C). The program may close and reopen the
port any number of times.

Line: 38400 baud, 8N1 (not enforced on a pseudo-terminal).

Options:
  --link PATH         also place a symbolic link PATH to the device (an
                      existing symlink there is replaced; removed at exit)
  --log FILE          append one line per command received ("-" = stdout)
  --byte-log FILE     append one line per byte received: arrival time, hex
  --scenario NAME     what the meter sends (default idle); repeatable to add
                      faults to a base scenario:
      idle              torque near zero: idle offset plus noise until a zero
                        command, then noise only
      insertion         an implant insertion: ramps up over --ramp seconds to
                        the peak, holds it for --hold s, releases over
                        --release s, then idles. The peak is --peak, else
                        90-102 % of the last set point received (35 Ncm if none)
      script:FILE       torques in Ncm from FILE (whitespace, comma or newline
                        separated, '#' starts a comment), one per torque frame,
                        played like an insertion, then idle
    faults (alone they play over an insertion):
      silent-after:N    send nothing from N seconds after start (commands are
                        still read and logged)
      noise-after:N     from N seconds after start, only random bytes (never
                        0x11 or 0x22, so never a frame) at the line's full
                        rate of 3840 bytes/s, as from a wrong baud rate
      garbage           random bytes (never 0x11 or 0x22) between frames
      split             each frame written in two or three pieces ~4 ms apart
      unknown-type      a frame of type 7 after every 5th torque frame
      out-of-range      every 10th torque frame reads 300.000 or -10.000 Ncm
  --fault NAME        same as --scenario NAME
  --peak X            insertion peak in Ncm: the largest torque sent is
                      exactly X (held for --hold seconds, so the program's
                      sampling catches it); ramp values stay below X
  --trigger MODE      when the insertion or script starts:
      acquire (default) once at each of the program's Starts: a Start
                        empties the port's input and then sends a
                        keep-alive; the first keep-alive within 2 s of
                        such a flush starts the scenario, unless a gain,
                        set point or zero comes between. Any other
                        keep-alive (the resend every 20 s, Stop's, the
                        set-point sequence's, a zero's) never does.
      now               at simulator start
  --start-delay S     seconds from the trigger to the start (default 0.5)
  --repeat            play the insertion/script again and again, --gap
                      seconds (default 3) of idle in between, without triggers
  --ramp S, --hold S, --release S   insertion phases (default 4, 0.4, 0.6)
  --noise NCM         noise amplitude of the ramp (default 0.3; idle 1/6 of it)
  --idle-offset NCM   idle reading before the first zero command (default 0.2)
  --rate HZ           torque frames per second (default 50)
  --battery VOLTS     battery voltage sent about once a second (raw = volts
                      x 28.4; default 3.95, about 87 %)
  --timeout-raw N     raw value of the timeout frame sent about once a second
                      (default 120000: the program shows 180)
  --seed N            noise seed (default 1)
  --help              this text

Frames (9 bytes): type, 0x11, 0x22, value (int32 little-endian), 0x00, 0x0D;
type 1 torque (Ncm x 1000), 2 battery, 3 timeout.

Log format, one line per 4-byte command, flushed at once:
  SECONDS MEANING
SECONDS since simulator start with 3 decimals; MEANING one of
  keepalive
  gain G          G with 3 decimals (e.g. "gain 1.250")
  setpoint P      P with 1 decimal (e.g. "setpoint 35.5")
  zero
  stop
  unknown XX XX XX XX   any other 4 bytes ending in 0D that start with FB-FF
  garbage XX ...        bytes dropped while looking for a command
Example:
  12.345 gain 1.250
  12.999 setpoint 35.5
  13.100 keepalive
)";
}
