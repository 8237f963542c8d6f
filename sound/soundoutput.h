#ifndef VORNA_SOUND_SOUNDOUTPUT_H
#define VORNA_SOUND_SOUNDOUTPUT_H

#include <QByteArray>
#include <QObject>

// Where the cues are heard: the system's sound device behind one small face
// (Qt Multimedia on Linux, the wave output on Windows; a fake in the tests).
// The samples are CueTones': 16-bit mono little-endian at CueTones::sampleRate.
// Called on the GUI thread, an output never waits for its device there: the
// device is fed from a thread of its own.
class SoundOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the device; false when there is none or it refuses.
    virtual bool open() = 0;
    // Plays the samples at once, cutting short whatever still plays.
    virtual void play(const QByteArray &pcm) = 0;
    // Cuts short whatever plays.
    virtual void silence() = 0;

signals:
    // The device failed or went away after open(): it sounds no more.
    void failed();
};

#endif
