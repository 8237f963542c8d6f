// Acquisition control: connecting the meter, start, pause, stop and zero.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::connectVorna(bool) {}
void MainWindow::connectionExpected() {}
void MainWindow::startStop(bool) {}
void MainWindow::pause(bool) {}
void MainWindow::zero() {}
void MainWindow::setAlwaysOn(bool) {}
void MainWindow::enableControls(bool) {}
bool MainWindow::confirmStop() { return false; }
bool MainWindow::confirmOverwrite() { return false; }
