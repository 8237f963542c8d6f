#ifndef VORNA_ACQUISITION_ACQUISITIONCONTROLS_H
#define VORNA_ACQUISITION_ACQUISITIONCONTROLS_H

#include <QList>

#include <functional>

class QAction;
class QObject;

// Which of the window's controls are usable in each acquisition state, in one
// table; and the controls that picking points for the average locks on top.
//
//   state         Connect            Start/Stop          Pause              Zero  locked list
//   Disconnected  unchecked          disabled            disabled           off   enabled
//   Connected     checked            enabled, unchecked  disabled           on    enabled
//   Acquiring     checked, disabled  enabled, checked    enabled            off   disabled
//   Paused        checked, disabled  enabled, checked    enabled, checked   off   disabled
//
// The implant tabs are locked while running and while averaging (through the
// given function). While averaging, Start/Stop, Zero and the averaging list
// are disabled too.
class AcquisitionControls
{
public:
    enum class State { Disconnected, Connected, Acquiring, Paused };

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

private:
    // Only the list locked while running, as the start and stop of an
    // acquisition switch it.
    void enableRunningControls(bool enable);
    static void setEnabled(const QList<QObject *> &controls, bool enable);
    void applyAveragingLock();

    Actions actions;
    QList<QObject *> lockedWhileRunning;
    QList<QObject *> lockedWhileAveraging;
    std::function<void(bool locked)> lockTabs;
    // The state shown, which the averaging lock is laid over.
    State current = State::Disconnected;
    bool averaging = false;
};

#endif
