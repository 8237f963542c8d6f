// Not built yet.
#include "workspace/mainwindow.h"

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {}
MainWindow::~MainWindow() = default;
void MainWindow::addGraphTab() {}
void MainWindow::selectOrAppend(QComboBox *, const QString &) {}
void MainWindow::initGraphTabs() {}
void MainWindow::on_graphTabs_tabCloseRequested(int) {}
void MainWindow::newAcquisition() {}
void MainWindow::showSerial(QString) {}
void MainWindow::setDoctor(QString) {}
void MainWindow::setMister(QString) {}
void MainWindow::setNotes() {}
void MainWindow::clear() {}
void MainWindow::setCurrGraph(int) {}
void MainWindow::setupCurrGraph(int) {}
void MainWindow::closeEvent(QCloseEvent *) {}
void MainWindow::bindGraph(Graph *) {}
void MainWindow::unbindGraph() {}
