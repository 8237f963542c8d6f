// What the program remembers between runs.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::readSettings() {}
void MainWindow::writeSettings() {}
void MainWindow::loadConfigSettings() {}
void MainWindow::saveConfigSettings() {}
