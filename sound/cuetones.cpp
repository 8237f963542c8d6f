/*
 * Renders cues as 16-bit little-endian PCM. tonesOf lists a cue's tones, render scales them by the
 * volume and appends each one as a faded sine, and lengthOf counts samples the same way so that
 * the buffer is reserved once.
 */
#include "sound/cuetones.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// A few milliseconds of fade at each end: a tone cut hard clicks.
constexpr double fadeSeconds = 0.004;
constexpr double pi = 3.14159265358979323846;

void appendTone(QByteArray &pcm, const CueTones::Tone &tone, double gain)
{
    // Integer arithmetic: a 25 ms tick gives 44100 * 25 / 1000 = 1102 samples, which is 2204
    // bytes.
    const int count = CueTones::sampleRate * tone.milliseconds / 1000;
    const int fade = std::max(1, int(CueTones::sampleRate * fadeSeconds));
    const double step = 2.0 * pi * tone.frequency / CueTones::sampleRate;
    const int start = pcm.size();
    pcm.resize(start + 2 * count);
    auto *out = reinterpret_cast<uchar *>(pcm.data() + start);
    for (int i = 0; i < count; ++i) {
        // The envelope rises over the first 176 samples and falls over the last 176 (0.004 s at
        // 44100 Hz). A tone shorter than 352 samples never reaches full level.
        const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        const double value = std::sin(step * i) * envelope * tone.level * gain;
        qToLittleEndian<qint16>(qint16(std::lround(value * 32767.0)), out + 2 * i);
    }
}

} // namespace

QVector<CueTones::Tone> CueTones::tonesOf(CueRules::Cue cue)
{
    switch (cue) {
    case CueRules::Cue::Tick:
        return {{1500.0, 25, 0.30}};
    case CueRules::Cue::Chime:
        return {{660.0, 140, 0.80}, {990.0, 220, 0.80}};
    case CueRules::Cue::Warning:
        return {{2400.0, 150, 1.00}};
    case CueRules::Cue::None:
        break;
    }
    return {};
}

QByteArray CueTones::render(CueRules::Cue cue, int volume)
{
    const double gain = std::clamp(volume, 0, 100) / 100.0;
    QByteArray pcm;
    pcm.reserve(2 * lengthOf(cue));
    for (const Tone &tone : tonesOf(cue))
        appendTone(pcm, tone, gain);
    return pcm;
}

int CueTones::lengthOf(CueRules::Cue cue)
{
    int count = 0;
    for (const Tone &tone : tonesOf(cue))
        count += sampleRate * tone.milliseconds / 1000;
    return count;
}
