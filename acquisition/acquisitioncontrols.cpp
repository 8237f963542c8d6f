/*
 * Maps the controller's acquisition state, plus an open question and averaging, onto the window's
 * actions and locked controls. Each setter stores its input and calls refresh(), which derives a
 * Look from the state and recomputes every enable and check from scratch, so the inputs may change
 * in any order.
 */
#include "acquisition/acquisitioncontrols.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

struct Look
{
    bool meterPresent;
    bool running;
    bool paused;
};

// Lost keeps running and paused true but meterPresent false: the curve goes on without a meter, so
// Start/Stop stays usable while Pause cannot resume.
Look lookOf(AcquisitionControls::State state)
{
    using State = AcquisitionControls::State;
    switch (state) {
    case State::Disconnected:
        return {false, false, false};
    case State::Connected:
        return {true, false, false};
    case State::Acquiring:
        return {true, true, false};
    case State::Paused:
        return {true, true, true};
    case State::Lost:
        return {false, true, true};
    }
    // Reached only for a value outside the enum; it looks like Disconnected.
    return {false, false, false};
}

// Amber, as the pause notice in the window.
const char *const checkedPauseStyle = "QToolButton:checked { background-color: rgb(255, 191, 0);"
                                      " border: 2px solid rgb(150, 90, 0); border-radius: 3px; }";

} // namespace

AcquisitionControls::AcquisitionControls(Actions actions, QList<QObject *> lockedWhileRunning,
                                         QList<QObject *> lockedWhileAveraging,
                                         std::function<void(bool locked)> lockTabs)
    : actions(actions)
    , lockedWhileRunning(std::move(lockedWhileRunning))
    , lockedWhileAveraging(std::move(lockedWhileAveraging))
    , lockTabs(std::move(lockTabs))
{
}

void AcquisitionControls::apply(State state)
{
    current = state;
    refresh();
}

void AcquisitionControls::setAveraging(bool on)
{
    averaging = on;
    refresh();
}

void AcquisitionControls::setQuestionOpen(bool open)
{
    questionOpen = open;
    refresh();
}

// Everything from the state and the two overlays at once, so that no order of
// events leaves a control showing what an earlier one set.
void AcquisitionControls::refresh()
{
    const Look look = lookOf(current);
    setEnabled(lockedWhileAveraging, !averaging);
    for (QObject *control : qAsConst(lockedWhileRunning)) {
        // A control in both lists stays disabled while averaging even with nothing running:
        // Connected plus averaging gives running false and lockedByAverage true, so it is
        // disabled.
        const bool lockedByAverage = averaging && lockedWhileAveraging.contains(control);
        setEnabled({control}, !look.running && !lockedByAverage);
    }
    lockTabs(look.running || averaging);

    const bool idle = !questionOpen && !averaging;
    actions.connect->setChecked(look.meterPresent);
    actions.connect->setEnabled(!look.running && !questionOpen);
    actions.startStop->setChecked(look.running);
    // Start/Stop stays enabled in Lost (running, no meter) so the curve can be stopped; an open
    // question or averaging disables it.
    actions.startStop->setEnabled((look.meterPresent || look.running) && idle);
    // Pause shows checked during the stop question even from Acquiring, as the controller pauses
    // the meter until the answer.
    actions.pause->setChecked(look.paused || (look.running && questionOpen));
    actions.pause->setEnabled(look.running && look.meterPresent && !questionOpen);
    actions.zero->setEnabled(look.meterPresent && !look.running && idle);
}

void AcquisitionControls::setEnabled(const QList<QObject *> &controls, bool enable)
{
    for (QObject *control : controls) {
        if (auto *widget = qobject_cast<QWidget *>(control))
            widget->setEnabled(enable);
        else if (auto *action = qobject_cast<QAction *>(control))
            action->setEnabled(enable);
    }
}

void AcquisitionControls::markCheckedPause(QToolBar *toolBar, QAction *pause)
{
    if (QWidget *button = toolBar->widgetForAction(pause))
        button->setStyleSheet(QLatin1String(checkedPauseStyle));
}
