#ifndef VORNA_WORKSPACE_LOCKEDCONTROLS_H
#define VORNA_WORKSPACE_LOCKEDCONTROLS_H

#include "acquisition/acquisitioncontrols.h"
#include "workspace/implantpanel.h"

#include <functional>
#include <memory>

class QObject;

// Which of the window's controls an acquisition and the picking of points
// for the average lock: the window's AcquisitionControls, made from the
// window's actions and the panel's fields.
class LockedControls
{
public:
    // The commands that change the file, the page, the settings or the
    // implants; each is an action, a menu or a button.
    struct Commands
    {
        QObject *newAcquisition = nullptr;
        QObject *open = nullptr;
        QObject *save = nullptr;
        QObject *print = nullptr;
        QObject *printPdf = nullptr;
        QObject *printPreview = nullptr;
        QObject *summaryMenu = nullptr;
        QObject *clear = nullptr;
        QObject *about = nullptr;
        QObject *help = nullptr;
        QObject *settings = nullptr;
        QObject *averageButton = nullptr;
        QObject *exit = nullptr;
        QObject *newImplant = nullptr;
    };

    static std::unique_ptr<AcquisitionControls> create(AcquisitionControls::Actions actions,
                                                       const Commands &commands,
                                                       const ImplantPanel::Fields &field,
                                                       std::function<void(bool locked)> lockTabs);
};

#endif
