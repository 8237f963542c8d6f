/*
 * Creates the surgery readout as a child of the main window and wires it. The meter's load changes
 * set its torque, and the toggled states of Start/Stop and Pause set its acquiring and paused
 * flags. Its place is written as a ConfigStore part, and each placeChanged signal marks the store
 * changed.
 */
#include "workspace/surgeryreadoutwiring.h"

#include "device/vorna.h"
#include "readouts/surgeryreadout.h"
#include "windowstore/configstore.h"
#include "workspace/implanttabs.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>

namespace {

// A hidden widget gives a null rectangle. When united into the controls area it adds nothing, and
// as the plot it leaves that area empty.
QRect globalRect(const QWidget *widget)
{
    return widget->isVisible() ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

} // namespace

SurgeryReadout *SurgeryReadoutWiring::create(ImplantMeasures *measures, Vorna &meter,
                                             ConfigStore &store, const Window &window)
{
    auto *readout = new SurgeryReadout(measures, window.window);
    readout->setObjectName(QStringLiteral("surgeryReadout"));
    QObject::connect(&meter, &Vorna::loadChanged, readout, &SurgeryReadout::setTorque);
    readout->bindActions(window.toggle, window.sound);
    // The lambda captures the window and the tabs, not a plot widget, so each call measures the
    // tab widget that exists at that moment.
    readout->setSurroundings([main = window.window, tabs = window.tabs] {
        ReadoutPlacement::MainWindow areas;
        areas.frame = main->frameGeometry();
        areas.controls = globalRect(main->menuBar());
        // The menu bar and every tool bar, wherever docked, are united into one rectangle in
        // screen coordinates.
        for (const QToolBar *bar : main->findChildren<QToolBar *>())
            areas.controls |= globalRect(bar);
        areas.plot = globalRect(tabs->tabWidget());
        return areas;
    });
    QObject::connect(window.startStop, &QAction::toggled, readout, &SurgeryReadout::setAcquiring);
    QObject::connect(window.pause, &QAction::toggled, readout, &SurgeryReadout::setPaused);
    store.addPart([readout](QSettings &settings) { readout->storePlace(settings); });
    QObject::connect(readout, &SurgeryReadout::placeChanged, &store, &ConfigStore::changed);
    return readout;
}
