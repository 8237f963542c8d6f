#ifndef VORNA_TOOLS_TORQUESCENARIO_H
#define VORNA_TOOLS_TORQUESCENARIO_H

#include "commanddecoder.h"
#include "simoptions.h"

#include <random>

// The torque the simulated meter reads at a given time: idle, an implant
// insertion or a scripted list, started by the program's Start or at once.
class TorqueScenario
{
public:
    explicit TorqueScenario(const SimOptions &options);

    void onCommand(const CommandDecoder::Command &command, double now);
    // Ncm for the torque frame sent at now (seconds since start); called once per frame.
    double nextTorque(double now);
    double noise(double amplitude);

private:
    enum class Phase { Idle, Waiting, Playing };

    void onKeepAlive(bool lone, double now);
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
    int m_loneKeepAlives = 0;
    CommandDecoder::Command::Kind m_previous = CommandDecoder::Command::Kind::Stop;
};

#endif
