// Language switching, help and About.
// Not built yet: these slots do nothing.
#include "workspace/mainwindow.h"

#include <QEvent>

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}
void MainWindow::helpVorna()
{
}
void MainWindow::aboutVorna()
{
}
void MainWindow::changeLanguageToItalian()
{
}
void MainWindow::changeLanguageToEnglish()
{
}
