/*
 * Loads and saves the cue choice in the QSettings cues group, which the settings widget and the
 * controls both read.
 */
#include "sound/cuesettings.h"

#include "store/settingskeys.h"

#include <QSettings>
#include <algorithm>

CueSettings CueSettings::read()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::CuesGroup));
    CueSettings cues;
    cues.on = settings.value(QLatin1String(SettingsKeys::CuesOn), true).toBool();
    bool isNumber = false;
    const int volume =
        settings.value(QLatin1String(SettingsKeys::CuesVolume), defaultVolume).toInt(&isNumber);
    // A stored volume that is not a number falls back to 60, and one out of range is clamped: 150
    // reads as 100, -5 as 0.
    cues.volume = isNumber ? std::clamp(volume, 0, 100) : defaultVolume;
    return cues;
}

void CueSettings::write() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::CuesGroup));
    settings.setValue(QLatin1String(SettingsKeys::CuesOn), on);
    settings.setValue(QLatin1String(SettingsKeys::CuesVolume), volume);
}
