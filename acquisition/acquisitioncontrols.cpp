#include "acquisition/acquisitioncontrols.h"

#include <QAction>
#include <QWidget>

namespace {

struct Look
{
    bool connected;
    bool running;
    bool paused;
};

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
    }
    return {false, false, false};
}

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
    const Look look = lookOf(state);
    enableRunningControls(!look.running);
    actions.connect->setChecked(look.connected);
    actions.startStop->setChecked(look.running);
    actions.startStop->setEnabled(look.connected);
    actions.pause->setChecked(look.paused);
    actions.pause->setEnabled(look.running);
    actions.zero->setEnabled(look.connected && !look.running);
    applyAveragingLock();
}

void AcquisitionControls::setAveraging(bool on)
{
    averaging = on;
    setEnabled(lockedWhileAveraging, !on);
    lockTabs(on || lookOf(current).running);
    const bool connected = lookOf(current).connected;
    actions.startStop->setEnabled(!on && connected);
    actions.zero->setEnabled(!on && connected);
}

void AcquisitionControls::applyAveragingLock()
{
    if (!averaging)
        return;
    setEnabled(lockedWhileAveraging, false);
    actions.startStop->setEnabled(false);
    actions.zero->setEnabled(false);
}

void AcquisitionControls::enableRunningControls(bool enable)
{
    setEnabled(lockedWhileRunning, enable);
    lockTabs(!enable || averaging);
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
