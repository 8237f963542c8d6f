#ifndef VORNA_TOOLS_TORQUESCENARIO_H
#define VORNA_TOOLS_TORQUESCENARIO_H

#include "commanddecoder.h"
#include "simoptions.h"

#include <random>

// The torque the simulated meter reads at a given time: idle, an implant
// insertion or a scripted list, started by the program's Start or at once.
//
// The program's Start and its other keep-alives (the one every 20 s while
// acquiring or kept awake, the one of Stop) are the same four bytes. What
// tells a Start apart is the flush of the port's input that comes right
// before its keep-alive, which the pseudo-terminal reports to the simulator
// (not a byte on the line). So a scenario plays once per Start: on the first
// keep-alive within flushWindow seconds after such a flush, unless a gain, set
// point or zero comes between; never on any other keep-alive.
class TorqueScenario
{
public:
    explicit TorqueScenario(const SimOptions &options);

    void onCommand(const CommandDecoder::Command &command, double now);
    // The program emptied its port's input (as its Start does before the keep-alive).
    void onInputFlushed(double now);
    // Ncm for the torque frame sent at now (seconds since start); called once per frame.
    double nextTorque(double now);
    double noise(double amplitude);

private:
    enum class Phase { Idle, Waiting, Playing };

    void onKeepAlive(double now);
    void startPlaying(double at);
    double idleTorque();
    double insertionTorque(double since, bool &finished);
    double scriptTorque(bool &finished);
    double choosePeak();

    const SimOptions &m_options;
    std::mt19937 m_random;
    Phase m_phase = Phase::Idle;
    double m_startAt = 0;
    double m_peak = 0;
    std::size_t m_scriptIndex = 0;
    bool m_zeroed = false;
    double m_setPoint = -1;
    // When the last flush came, while no keep-alive has answered it; < 0: none.
    double m_flushedAt = -1;
};

#endif
