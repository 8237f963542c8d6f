// The settings dialog as run from the main window.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::showSettings()
{
}
