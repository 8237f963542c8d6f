#ifndef VORNA_SOUND_CUETONES_H
#define VORNA_SOUND_CUETONES_H

#include "sound/cuerules.h"

#include <QByteArray>
#include <QVector>

// The sounds of the cues, rendered ahead as 16-bit mono samples at
// sampleRate (little-endian, as every sound output here takes them):
//   tick     a short soft click-like tone
//   chime    two rising tones, clear and round
//   warning  a higher, harder tone; repeated by the rules, not in itself
class CueTones
{
public:
    static constexpr int sampleRate = 44100;

    struct Tone
    {
        double frequency; // Hz
        int milliseconds;
        double level; // share of full scale at volume 100
    };

    // The tones a cue is made of, played one after the other.
    static QVector<Tone> tonesOf(CueRules::Cue cue);
    // The cue's samples at volume (0..100), ready for an output.
    static QByteArray render(CueRules::Cue cue, int volume);
    // The cue's length in samples.
    static int lengthOf(CueRules::Cue cue);
};

#endif
