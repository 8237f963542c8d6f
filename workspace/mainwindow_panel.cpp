// The implant parameters panel and the curve style shared by all implants.
#include "workspace/mainwindow.h"

#include <QComboBox>

#include "graph/graph.h"
#include "measures/implantmeasures.h"
#include "measures/measurestext.h"
#include "ui_mainwindow.h"
#include "workspace/acquisitioncontrols.h"
#include "workspace/colorcombobox.h"

namespace {

void setCurveStyle(Qt::PenStyle style, Qt::BrushStyle fill)
{
    QPen pen = Graph::curvePen();
    pen.setStyle(style);
    Graph::setCurvePen(pen);
    Graph::setCurveBrush(QBrush(fill));
}

void setCurveWidth(double width)
{
    QPen pen = Graph::curvePen();
    pen.setWidthF(width);
    Graph::setCurvePen(pen);
}

void redrawGraph(Graph *graph)
{
    if (graph)
        graph->redraw();
}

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
    setCurveStyle(Qt::SolidLine, Qt::NoBrush);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setDashCurvePen()
{
    setCurveStyle(Qt::DashLine, Qt::NoBrush);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setDashDotCurvePen()
{
    setCurveStyle(Qt::DashDotLine, Qt::NoBrush);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setAreaCurvePen()
{
    setCurveStyle(Qt::SolidLine, Qt::SolidPattern);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setThickness1()
{
    setCurveWidth(1.0);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setThickness2()
{
    setCurveWidth(2.0);
    redrawGraph(graphList.value(currIndex));
}

void MainWindow::setThickness3()
{
    setCurveWidth(3.0);
    redrawGraph(graphList.value(currIndex));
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
    Graph *graph = graphList.value(currIndex);
    if (graph) {
        graph->setAveraging(start);
        disconnect(averageConnection);
        if (start) {
            const double average =
                graph->averageCount == 0 ? 0.0 : graph->averageSum / graph->averageCount;
            ui->averageNcmSpinbox->setValue(average);
            averageConnection =
                connect(graph, &Graph::average, ui->averageNcmSpinbox, &QDoubleSpinBox::setValue);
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
