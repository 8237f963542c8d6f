// Printing, print preview and PDF export of the report.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::print() {}
void MainWindow::printPdf() {}
void MainWindow::printPreview() {}
void MainWindow::printTo(QPrinter *) {}
QPrinter *MainWindow::createPrinter() { return nullptr; }
