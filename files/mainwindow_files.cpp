// Saving and opening acquisition files.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::openAcquisition() {}
void MainWindow::saveAcquisition() {}
bool MainWindow::askSaveChanges() { return false; }
bool MainWindow::readAcquisitionFile(const QString &) { return false; }
