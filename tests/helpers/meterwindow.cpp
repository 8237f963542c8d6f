/*
 * Drives the main window against the meter simulator. open() starts the simulator, points a new
 * window at its private port through the settings store, and waits up to 5 s for a keepalive in
 * the simulator's log. close() ends the window, then the simulator, then the settings store.
 */
#include "meterwindow.h"

#include "store/settingskeys.h"

#include <QAction>

#include <QSettings>
#include <QTest>

bool MeterWindow::open(const QStringList &simulatorArguments)
{
    if (!meter.start(simulatorArguments))
        return false;
    openOn(meter.privatePort());
    // Without a keepalive in the log within 5000 ms, open() returns false, but the window stays
    // open.
    return QTest::qWaitFor([this] { return meter.log().contains(QLatin1String("keepalive")); },
                           5000);
}

void MeterWindow::openOn(const QString &port)
{
    // The old window is destroyed before the port is written and a new one is built.
    window.reset();
    QSettings().setValue(QStringLiteral("%1/%2").arg(QLatin1String(SettingsKeys::MeterGroup),
                                                     QLatin1String(SettingsKeys::Com)),
                         port);
    window = std::make_unique<MainWindow>();
    window->show();
}

void MeterWindow::close()
{
    window.reset();
    meter.stop();
    settings.reset();
}

QAction *MeterWindow::action(const char *name) const
{
    return window->findChild<QAction *>(QLatin1String(name));
}

Implant *MeterWindow::boundImplant() const
{
    return window->acquisition().at(window->currentIndex());
}
