#ifndef VORNA_WORKSPACE_SURGERYREADOUTWIRING_H
#define VORNA_WORKSPACE_SURGERYREADOUTWIRING_H

class ConfigStore;
class ImplantMeasures;
class ImplantTabs;
class QAction;
class QMainWindow;
class SurgeryReadout;
class Vorna;

// The surgery readout made and wired: the meter's live torque, its toggle and
// sound actions, where it may open first (clear of the window's menu and tool
// bars, and of the plot if it can), forward as an acquisition starts or
// pauses, and its place written with what the window remembers.
class SurgeryReadoutWiring
{
public:
    struct Window
    {
        QMainWindow *window = nullptr;
        // The plot is the tabs' widget of the moment (a new acquisition renews it).
        const ImplantTabs *tabs = nullptr;
        QAction *toggle = nullptr;
        QAction *sound = nullptr;
        QAction *startStop = nullptr;
        QAction *pause = nullptr;
    };

    static SurgeryReadout *create(ImplantMeasures *measures, Vorna &meter, ConfigStore &store,
                                  const Window &window);
};

#endif
