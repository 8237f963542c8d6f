#ifndef VORNA_ACQUISITION_ACQUISITIONCONTROLS_H
#define VORNA_ACQUISITION_ACQUISITIONCONTROLS_H

#include <QList>

#include <functional>

class QAction;
class QObject;
class QToolBar;

// Which of the window's controls are usable in each acquisition state, in one
// table; and what an open question and picking points for the average lay
// over it.
//
//   state         Connect              Start/Stop          Pause              Zero  locked list
//   Disconnected  unchecked            disabled            disabled           off   enabled
//   Connected     checked              enabled, unchecked  disabled           on    enabled
//   Acquiring     checked, disabled    enabled, checked    enabled            off   disabled
//   Paused        checked, disabled    enabled, checked    enabled, checked   off   disabled
//   Lost          unchecked, disabled  enabled, checked    disabled, checked  off   disabled
//
// Lost: the meter went while an acquisition ran; it waits, paused, for the
// meter (Resume) or for Stop.
//
// While a question is open (before a start, or the stop question) nothing of
// Connect, Start/Stop, Pause and Zero can be used, and Pause shows checked
// while an acquisition runs: it takes no samples until the answer.
//
// The implant tabs are locked while running and while averaging (through the
// given function). While averaging, Start/Stop, Zero and the averaging list
// are disabled too.
class AcquisitionControls
{
public:
    enum class State { Disconnected, Connected, Acquiring, Paused, Lost };

    struct Actions
    {
        QAction *connect = nullptr;
        QAction *startStop = nullptr;
        QAction *pause = nullptr;
        QAction *zero = nullptr;
    };

    // lockedWhileRunning: the controls that cannot change during an
    // acquisition (Connect and Zero among them); lockedWhileAveraging: those
    // that cannot change while points are picked. Widgets or actions.
    AcquisitionControls(Actions actions, QList<QObject *> lockedWhileRunning,
                        QList<QObject *> lockedWhileAveraging,
                        std::function<void(bool locked)> lockTabs);

    // Shows the state (AcquisitionController decides it).
    void apply(State state);
    void setAveraging(bool on);
    void setQuestionOpen(bool open);

    static bool isRunning(State state) { return state >= State::Acquiring; }
    // No samples are taken, yet the acquisition goes on.
    static bool isPaused(State state) { return state == State::Paused || state == State::Lost; }

    // A checked Pause in the toolbar stands out from the bar, in amber: the
    // bar's own style draws checked buttons as plain ones.
    static void markCheckedPause(QToolBar *toolBar, QAction *pause);

private:
    void refresh();
    static void setEnabled(const QList<QObject *> &controls, bool enable);

    Actions actions;
    QList<QObject *> lockedWhileRunning;
    QList<QObject *> lockedWhileAveraging;
    std::function<void(bool locked)> lockTabs;
    State current = State::Disconnected;
    bool averaging = false;
    bool questionOpen = false;
};

#endif
