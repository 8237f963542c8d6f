#ifndef VORNA_SETTINGS_SETTINGSCOMMANDS_H
#define VORNA_SETTINGS_SETTINGSCOMMANDS_H

#include <QString>

#include <functional>

class QWidget;
class Vorna;

// The settings command of the main window: runs the settings dialog on the
// meter and the practice owner's name, and hands the changes on as they are
// applied.
class SettingsCommands
{
public:
    struct WindowHooks
    {
        std::function<QString()> owner;
        std::function<void(QString)> showOwner;
        std::function<void(QString)> showSerial;
        std::function<void()> storeMeterSettings;
        // The sound cues' choice was stored: the player takes it up.
        std::function<void()> cuesChanged;
        // Too many wrong access codes: the window closes, unasked.
        std::function<void()> forceClose;
    };

    SettingsCommands(QWidget *window, Vorna &vorna, WindowHooks hooks);

    void showSettings();

private:
    QWidget *window;
    Vorna &vorna;
    WindowHooks hooks;
};

#endif
