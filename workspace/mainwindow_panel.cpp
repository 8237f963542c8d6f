// The implant parameters panel and the curve style shared by all implants.
#include "workspace/mainwindow.h"

#include <QComboBox>

#include "acquisition/acquisitioncontrols.h"
#include "graph/graph.h"
#include "model/implantmeasures.h"
#include "measures/measurestext.h"
#include "model/implant.h"
#include "ui_mainwindow.h"
#include "workspace/colorcombobox.h"

namespace {

int findExactly(const QComboBox *box, const QString &text)
{
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Keeps one entry of the box (the pending one, at index *typed) in step with
// the text being typed, so that typing a new code adds a single entry and
// typing onto an existing one leaves no half-typed entry behind.
void storeInList(QComboBox *box, int *typed, const QString &text)
{
    if (*typed >= box->count())
        *typed = -1;
    if (*typed == -1) {
        if (findExactly(box, text) != -1)
            return;
        box->addItem(text);
        *typed = findExactly(box, text);
        return;
    }
    if (findExactly(box, text) == -1) {
        box->setItemText(*typed, text);
        return;
    }
    // Forget the pending entry first: removing the current entry makes the box
    // show another text, which comes straight back here.
    const int pending = *typed;
    *typed = -1;
    box->removeItem(pending);
    box->setCurrentIndex(findExactly(box, text));
}

} // namespace

void MainWindow::setSolidCurvePen()
{
    curvePen.setStyle(Qt::SolidLine);
    curveBrush = QBrush(Qt::NoBrush);
    applyCurveStyle();
}

void MainWindow::setDashCurvePen()
{
    curvePen.setStyle(Qt::DashLine);
    curveBrush = QBrush(Qt::NoBrush);
    applyCurveStyle();
}

void MainWindow::setDashDotCurvePen()
{
    curvePen.setStyle(Qt::DashDotLine);
    curveBrush = QBrush(Qt::NoBrush);
    applyCurveStyle();
}

void MainWindow::setAreaCurvePen()
{
    curvePen.setStyle(Qt::SolidLine);
    curveBrush = QBrush(Qt::SolidPattern);
    applyCurveStyle();
}

void MainWindow::setThickness1()
{
    curvePen.setWidthF(1.0);
    applyCurveStyle();
}

void MainWindow::setThickness2()
{
    curvePen.setWidthF(2.0);
    applyCurveStyle();
}

void MainWindow::setThickness3()
{
    curvePen.setWidthF(3.0);
    applyCurveStyle();
}

// Every plot takes the style; the one in view shows it at once.
void MainWindow::applyCurveStyle()
{
    for (Graph *graph : graphs())
        graph->setCurveStyle(curvePen, curveBrush);
    if (Graph *graph = graphs().value(currIndex))
        graph->redraw();
}

void MainWindow::decimals(bool on)
{
    const int places = on ? 1 : 0;
    ui->ncmSpinbox->setDecimals(places);
    ui->maxNcmSpinbox->setDecimals(places);
    ui->averageNcmSpinbox->setDecimals(places);
    // The measures, the surgery readout and the paper follow the same choice.
    MeasuresText::setTorqueDecimals(places);
    if (implantMeasures)
        implantMeasures->update();
}

void MainWindow::doAverage(bool start)
{
    Graph *graph = graphs().value(currIndex);
    if (graph) {
        graph->setAveraging(start);
        disconnect(averageConnection);
        if (start) {
            ui->averageNcmSpinbox->setValue(graph->implant()->pickedAverage());
            averageConnection = connect(graph->implant(), &Implant::average, ui->averageNcmSpinbox,
                                        &QDoubleSpinBox::setValue);
        }
    }

    controls->setAveraging(start);
}

void MainWindow::storeCodeInList(QString code)
{
    storeInList(ui->codeComboBox, &codeEntryTyped, code);
}

void MainWindow::storeLotInList(QString lot)
{
    storeInList(ui->lotComboBox, &lotEntryTyped, lot);
}
