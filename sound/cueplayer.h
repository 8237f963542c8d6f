#ifndef VORNA_SOUND_CUEPLAYER_H
#define VORNA_SOUND_CUEPLAYER_H

#include "sound/cuerules.h"
#include "sound/cuesettings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>

class ImplantMeasures;
class SoundOutput;

// Turns the live samples into cues: the rules say which cue a sample calls
// for against the shown implant's band, and the cue's samples, rendered in
// advance, go to the output. A cue costs the sample's path only the hand-over
// of a ready buffer; the output plays it from a thread of its own.
//
// The output is opened when the first acquisition starts. When it cannot be
// opened or fails later, the cues are off for the run and cuesOff() is told
// once; the acquisition goes on as without them.
class CuePlayer : public QObject
{
    Q_OBJECT

public:
    CuePlayer(ImplantMeasures *band, std::unique_ptr<SoundOutput> output,
              QObject *parent = nullptr);
    ~CuePlayer() override;

    bool isMuted() const { return muted; }
    bool isEnabled() const { return enabled; }
    int volume() const { return currentVolume; }
    // Replaces the output before the first start (a test's fake).
    void setOutput(std::unique_ptr<SoundOutput> output);
    // False once the output could not open or failed.
    bool hasOutput() const { return !outputLost; }

public slots:
    void addSample(double seconds, double ncm);
    // An acquisition starts (true) or ends.
    void setAcquiring(bool acquiring);
    void setPaused(bool paused);
    // Takes effect at once: what plays is cut short.
    void setMuted(bool muted);
    // The lasting choice of the settings: cues on or off, and their volume.
    void setEnabled(bool enabled);
    void setVolume(int percent);

signals:
    // A cue was handed to the output (not when muted or off).
    void cued(CueRules::Cue cue);
    // The cues are off for this run: no device, or it failed.
    void cuesOff();

private:
    void renderTones();
    void loseOutput();
    void updateRun();
    bool audible() const;

    QPointer<ImplantMeasures> band;
    std::unique_ptr<SoundOutput> output;
    CueRules rules;
    QByteArray tick;
    QByteArray chime;
    QByteArray warning;
    bool acquiring = false;
    bool paused = false;
    bool muted = false;
    bool enabled = true;
    int currentVolume = CueSettings::defaultVolume;
    bool opened = false;
    bool outputLost = false;
};

#endif
