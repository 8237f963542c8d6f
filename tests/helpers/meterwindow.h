#ifndef VORNA_TESTS_HELPERS_METERWINDOW_H
#define VORNA_TESTS_HELPERS_METERWINDOW_H

#include "helpers/metersimulator.h"
#include "helpers/privatesettings.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QStringList>

#include <memory>

class QAction;

// The main window on the meter simulator: the simulator plays a scenario on
// a pseudo-terminal and the window connects to it through the port in a
// private settings store, as at a real start.
class MeterWindow
{
public:
    ~MeterWindow() { close(); }

    // Starts the simulator, opens the window on its port and waits until the
    // set point and gain have gone out, so that the meter is ready and the
    // first poll's long command sequence is behind.
    bool open(const QStringList &simulatorArguments);
    // The window alone, shown, on the given port.
    void openOn(const QString &port);
    // The window first, then the simulator; the settings store is emptied.
    void close();

    QAction *action(const char *name) const;
    // The implant bound to the panel and the sample stream.
    Implant *boundImplant() const;

    PrivateSettings settings; // first: before anything reads the settings
    MeterSimulator meter;
    std::unique_ptr<MainWindow> window;
};

#endif
