#ifndef VORNA_SOUND_QTSOUNDOUTPUT_H
#define VORNA_SOUND_QTSOUNDOUTPUT_H

#include "sound/soundoutput.h"

#include <QThread>

#include <atomic>

class CueStream;
class QAudioOutput;

// The cues through Qt Multimedia (PulseAudio on Linux). The device pulls an
// endless stream, silence between cues, on a thread of its own; its buffer is
// kept short so that a cue is heard soon after it is handed in.
class QtSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    // Milliseconds of samples the device holds ahead: the most a cue waits.
    static constexpr int bufferMs = 40;

    explicit QtSoundOutput(QObject *parent = nullptr);
    ~QtSoundOutput() override;

    bool open() override;
    void play(const QByteArray &pcm) override;
    void silence() override;

    CueStream *stream() const { return cues.load(); }

private:
    void begin();
    void watch(int state);

    QThread thread;
    QObject *onThread = nullptr;
    // Set on the device's thread once it plays; read by play() on the GUI thread.
    std::atomic<CueStream *> cues{nullptr};
    QAudioOutput *audio = nullptr;
};

#endif
