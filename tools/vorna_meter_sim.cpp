// vorna-meter-sim: the Vorna torque meter on a pseudo-terminal.
#include "metersimulator.h"
#include "simoptions.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {
// Set only by requestStop on SIGINT or SIGTERM; a volatile sig_atomic_t is the type a signal
// handler may write and the main code may then read.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

void installSignalHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Ignored, so a write to a peer that has gone returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
}
} // namespace

int main(int argc, char **argv)
{
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "vorna-meter-sim: %s\nTry --help.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(SimOptions::usage().c_str(), stdout);
        return 0;
    }
    installSignalHandlers();
    MeterSimulator simulator(options);
    if (!simulator.start(error)) {
        std::fprintf(stderr, "vorna-meter-sim: %s\n", error.c_str());
        return 1;
    }
    // Flushed at once, so whoever reads stdout learns the device path before run blocks.
    std::printf("%s\n", simulator.devicePath().c_str());
    std::fflush(stdout);
    return simulator.run(stopRequested);
}
