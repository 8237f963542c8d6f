#include "torquescenario.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double defaultPeak = 35.0;
constexpr double rampBelowPeak = 0.05;
// The program writes Start's keep-alive right after its flush; a command under
// way (the set point and gain take 1.5 s) may hold it back this long at most.
constexpr double flushWindow = 2.0;
} // namespace

TorqueScenario::TorqueScenario(const SimOptions &options)
    : m_options(options), m_random(options.seed)
{
    if (options.base == SimOptions::Base::Idle)
        return;
    if (options.trigger == SimOptions::Trigger::Now || options.repeat)
        startPlaying(options.startDelay);
}

void TorqueScenario::onCommand(const CommandDecoder::Command &command, double now)
{
    using Kind = CommandDecoder::Command::Kind;
    switch (command.kind) {
    case Kind::SetPoint:
        m_setPoint = command.value;
        break;
    case Kind::Zero:
        m_zeroed = true;
        break;
    case Kind::KeepAlive:
        onKeepAlive(now);
        break;
    default:
        break;
    }
    // A Start writes nothing but its keep-alive after the flush.
    if (command.kind != Kind::Garbage && command.kind != Kind::KeepAlive)
        m_flushedAt = -1;
}

void TorqueScenario::onInputFlushed(double now)
{
    m_flushedAt = now;
}

// The first keep-alive after the flush: the pseudo-terminal reports a flush
// ahead of bytes not yet read, so it may be one already on its way (Stop's,
// just before the next Start), which then starts the scenario a moment early.
void TorqueScenario::onKeepAlive(double now)
{
    const bool afterFlush = m_flushedAt >= 0 && now - m_flushedAt <= flushWindow;
    if (!afterFlush)
        return;
    m_flushedAt = -1;
    if (m_options.base == SimOptions::Base::Idle || m_options.repeat ||
        m_options.trigger != SimOptions::Trigger::Acquire)
        return;
    startPlaying(now + m_options.startDelay);
}

void TorqueScenario::startPlaying(double at)
{
    m_phase = Phase::Waiting;
    m_startAt = at;
}

double TorqueScenario::nextTorque(double now)
{
    if (m_phase == Phase::Waiting && now >= m_startAt) {
        m_phase = Phase::Playing;
        m_peak = choosePeak();
        m_scriptIndex = 0;
    }
    if (m_phase != Phase::Playing)
        return idleTorque();
    bool finished = false;
    const double torque = m_options.base == SimOptions::Base::Script
                              ? scriptTorque(finished)
                              : insertionTorque(now - m_startAt, finished);
    if (!finished)
        return torque;
    m_phase = Phase::Idle;
    if (m_options.repeat)
        startPlaying(now + m_options.gap);
    return idleTorque();
}

double TorqueScenario::noise(double amplitude)
{
    std::uniform_real_distribution<double> spread(-amplitude, amplitude);
    return spread(m_random);
}

double TorqueScenario::idleTorque()
{
    return (m_zeroed ? 0.0 : m_options.idleOffset) + noise(m_options.noise / 6);
}

// Thread engagement makes the torque climb faster towards the end; the
// peak is held exactly, so the largest value sent is the peak itself.
double TorqueScenario::insertionTorque(double since, bool &finished)
{
    const double ramp = m_options.ramp;
    const double hold = m_options.hold;
    if (since < ramp) {
        const double x = since / ramp;
        const double base = m_peak * (0.1 * x + 0.9 * x * x);
        const double value = base + noise(m_options.noise) * (0.3 + 0.7 * x);
        return std::clamp(value, 0.0, std::max(0.0, m_peak - rampBelowPeak));
    }
    if (since < ramp + hold)
        return m_peak;
    const double y = (since - ramp - hold) / m_options.release;
    if (y >= 1.0) {
        finished = true;
        return 0.0;
    }
    return m_peak * (1 - y) * (1 - y);
}

double TorqueScenario::scriptTorque(bool &finished)
{
    if (m_scriptIndex >= m_options.script.size()) {
        finished = true;
        return 0.0;
    }
    return m_options.script[m_scriptIndex++];
}

double TorqueScenario::choosePeak()
{
    if (m_options.hasPeak)
        return m_options.peak;
    if (m_setPoint <= 0)
        return defaultPeak;
    std::uniform_real_distribution<double> share(0.90, 1.02);
    return std::round(m_setPoint * share(m_random) * 10) / 10;
}
