#ifndef VORNA_ACQUISITION_ACQUISITIONACTIONS_H
#define VORNA_ACQUISITION_ACQUISITIONACTIONS_H

#include "acquisition/acquisitioncontrols.h"

class AcquisitionController;
class QAction;
class Vorna;

// The acquisition's actions connected: Connect, Start/Stop and Pause go to the
// controller, which owns the state; Zero and Always on straight to the meter.
class AcquisitionActions
{
public:
    static void wire(AcquisitionController &controller, Vorna &meter,
                     const AcquisitionControls::Actions &actions, QAction *alwaysOn);
};

#endif
