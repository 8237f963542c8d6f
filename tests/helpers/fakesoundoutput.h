#ifndef VORNA_TESTS_HELPERS_FAKESOUNDOUTPUT_H
#define VORNA_TESTS_HELPERS_FAKESOUNDOUTPUT_H

#include "sound/soundoutput.h"

#include <QByteArrayList>

// A sound output that keeps what it is given: the buffers played, the
// silences, whether it was opened; it can refuse to open and can fail on
// demand, as a device that goes away.
class FakeSoundOutput : public SoundOutput
{
public:
    bool opens = true;
    int openings = 0;
    int silences = 0;
    QByteArrayList played;

    bool open() override
    {
        ++openings;
        return opens;
    }
    void play(const QByteArray &pcm) override { played << pcm; }
    void silence() override { ++silences; }
    void fail() { emit failed(); }
};

#endif
