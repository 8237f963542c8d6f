#ifndef VORNA_SOUND_CUESETTINGS_H
#define VORNA_SOUND_CUESETTINGS_H

// The lasting choice of the sound cues, as the settings store keeps it: on
// by default, at a moderate volume.
struct CueSettings
{
    static constexpr int defaultVolume = 60;

    bool on = true;
    int volume = defaultVolume; // percent

    static CueSettings read();
    void write() const;
};

#endif
