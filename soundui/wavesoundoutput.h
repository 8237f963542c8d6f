#ifndef VORNA_SOUND_WAVESOUNDOUTPUT_H
#define VORNA_SOUND_WAVESOUNDOUTPUT_H

#include "sound/soundoutput.h"

#include <QThread>

// The cues through Windows' wave output (winmm). Each cue is written to the
// device from a thread of its own; a new cue resets the device, cutting short
// the one before.
class WaveSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    explicit WaveSoundOutput(QObject *parent = nullptr);
    ~WaveSoundOutput() override;

    bool open() override;
    void play(const QByteArray &pcm) override;
    void silence() override;

private:
    struct Device;

    void begin();
    void write(const QByteArray &pcm);
    void stopPlaying();
    void fail();

    QThread thread;
    QObject *onThread = nullptr;
    Device *device = nullptr; // used on the thread only
};

#endif
