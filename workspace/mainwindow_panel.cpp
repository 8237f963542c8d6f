// The implant parameters panel and the curve style of all implants.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::setSolidCurvePen() {}
void MainWindow::setDashCurvePen() {}
void MainWindow::setDashDotCurvePen() {}
void MainWindow::setAreaCurvePen() {}
void MainWindow::setThickness1() {}
void MainWindow::setThickness2() {}
void MainWindow::setThickness3() {}
void MainWindow::decimals(bool) {}
void MainWindow::doAverage(bool) {}
void MainWindow::storeCodeInList(QString) {}
void MainWindow::storeLotInList(QString) {}
