/*
 * Plays short sound cues while an acquisition runs. Each sample goes to CueRules with the band's
 * reference and tolerance, and a chosen cue plays through the SoundOutput only when the player is
 * audible. The output is opened on the first acquisition start while cues are enabled. A failed
 * open, or a failure the output reports, marks the output lost and emits cuesOff once. Tones are
 * rendered ahead of time at the current volume and re-rendered when it changes.
 */
#include "sound/cueplayer.h"

#include "model/implantmeasures.h"
#include "sound/cuetones.h"
#include "sound/soundoutput.h"

#include <algorithm>

CuePlayer::CuePlayer(ImplantMeasures *band, std::unique_ptr<SoundOutput> output, QObject *parent)
    : QObject(parent), band(band)
{
    setOutput(std::move(output));
    // Tones are rendered at the starting volume so that play never renders.
    renderTones();
}

void CuePlayer::setOutput(std::unique_ptr<SoundOutput> replacement)
{
    output = std::move(replacement);
    // A replacement output starts unopened and not lost, so the next acquisition start opens it.
    opened = false;
    outputLost = false;
    // Queued: the output tells from its own thread.
    connect(output.get(), &SoundOutput::failed, this, &CuePlayer::loseOutput, Qt::QueuedConnection);
}

CuePlayer::~CuePlayer() = default;

void CuePlayer::renderTones()
{
    tick = CueTones::render(CueRules::Cue::Tick, currentVolume);
    chime = CueTones::render(CueRules::Cue::Chime, currentVolume);
    warning = CueTones::render(CueRules::Cue::Warning, currentVolume);
}

bool CuePlayer::audible() const
{
    // Cues are heard only when enabled, unmuted and opened, and the output is not lost.
    return enabled && !muted && !outputLost && opened;
}

void CuePlayer::addSample(double seconds, double ncm)
{
    if (!band)
        return;
    // The rules get every sample even when nothing can be heard, so their state follows the
    // acquisition.
    const CueRules::Cue cue = rules.onSample(seconds, ncm, band->reference(), band->tolerance());
    if (cue == CueRules::Cue::None || !audible())
        return;
    switch (cue) {
    case CueRules::Cue::Tick:
        output->play(tick);
        break;
    case CueRules::Cue::Chime:
        output->play(chime);
        break;
    case CueRules::Cue::Warning:
        output->play(warning);
        break;
    case CueRules::Cue::None:
        break;
    }
    emit cued(cue);
}

void CuePlayer::setAcquiring(bool on)
{
    acquiring = on;
    if (!on)
        paused = false;
    // Opened at the first start, where a slow device costs no sample.
    if (on && enabled && !opened && !outputLost) {
        opened = output->open();
        if (!opened)
            loseOutput();
    }
    updateRun();
}

void CuePlayer::setPaused(bool on)
{
    paused = on;
    updateRun();
}

void CuePlayer::updateRun()
{
    // When not acquiring, the run is Stopped whatever paused says.
    const CueRules::Run run = !acquiring ? CueRules::Run::Stopped
                              : paused   ? CueRules::Run::Paused
                                         : CueRules::Run::Acquiring;
    // Leaving the Acquiring run cuts any tone still sounding.
    if (run != CueRules::Run::Acquiring && opened && !outputLost)
        output->silence();
    rules.setRun(run);
}

void CuePlayer::setMuted(bool on)
{
    muted = on;
    if (muted && opened && !outputLost)
        output->silence();
}

void CuePlayer::setEnabled(bool on)
{
    enabled = on;
    if (!enabled && opened && !outputLost)
        output->silence();
    // Switched on during an acquisition: the device opens now.
    if (enabled && acquiring)
        setAcquiring(true);
}

void CuePlayer::setVolume(int percent)
{
    // Out-of-range values are clamped (150 becomes 100), and an unchanged volume skips
    // re-rendering.
    percent = std::clamp(percent, 0, 100);
    if (percent == currentVolume)
        return;
    currentVolume = percent;
    renderTones();
}

void CuePlayer::loseOutput()
{
    // Later failures are ignored, so cuesOff is emitted once per output.
    if (outputLost)
        return;
    outputLost = true;
    emit cuesOff();
}
