/*
 * Plain signal connections, made once with no state kept; triggered carries each action's checked
 * flag, which arrives as the bool of connectMeter, startStop, pause and setAlwaysOn.
 */
#include "acquisition/acquisitionactions.h"

#include "acquisition/acquisitioncontroller.h"
#include "device/vorna.h"

#include <QAction>

void AcquisitionActions::wire(AcquisitionController &controller, Vorna &meter,
                              const AcquisitionControls::Actions &actions, QAction *alwaysOn)
{
    QObject::connect(actions.connect, &QAction::triggered, &controller,
                     &AcquisitionController::connectMeter);
    QObject::connect(actions.startStop, &QAction::triggered, &controller,
                     &AcquisitionController::startStop);
    QObject::connect(actions.pause, &QAction::triggered, &controller,
                     &AcquisitionController::pause);
    // Zero skips the controller; the controls enable it only when Connected with no question or
    // averaging open.
    QObject::connect(actions.zero, &QAction::triggered, &meter, &Vorna::sendZero);
    QObject::connect(alwaysOn, &QAction::triggered, &meter, &Vorna::setAlwaysOn);
}
