#ifndef VORNA_SOUNDUI_CUEWIRING_H
#define VORNA_SOUNDUI_CUEWIRING_H

class CueControls;
class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class SurgeryReadout;
class Vorna;

// The sound cues placed in the window and fed: the mute toggle goes to the
// Acquisition menu and the tool bar, the notice to the status bar; the player
// hears the meter's samples and the start, stop and pause of an acquisition,
// and the surgery readout says how the cues stand.
class CueWiring
{
public:
    struct Window
    {
        QMenu *acquisitionMenu = nullptr;
        QToolBar *toolBar = nullptr;
        QStatusBar *statusBar = nullptr;
        QAction *startStop = nullptr;
        QAction *pause = nullptr;
    };

    static void wire(CueControls &cues, Vorna &meter, SurgeryReadout &readout,
                     const Window &window);
};

#endif
