/*
 * Keeps the tabs, panel, readouts, session and measures on the same implant. Choosing a tab binds
 * all five to that graph's implant in turn. start and release open and close this state for a
 * whole acquisition. The tabs' chosen signal drives choose, and the session's curveStarted signal
 * refreshes the date and the plot of the bound implant. current holds the index last chosen.
 */
#include "workspace/currentimplant.h"

#include "acquisition/acquisitionsession.h"
#include "device/vorna.h"
#include "graph/graph.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "workspace/implantpanel.h"
#include "workspace/implantreadouts.h"
#include "workspace/implanttabs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>

CurrentImplant::CurrentImplant(const Parts &parts, QObject *parent) : QObject(parent), parts(parts)
{
    connect(parts.tabs, &ImplantTabs::chosen, this, &CurrentImplant::choose);
    connect(parts.session, &AcquisitionSession::curveStarted, this,
            &CurrentImplant::showStartedCurve);
}

void CurrentImplant::choose(int index)
{
    const QList<Graph *> &graphs = parts.tabs->graphs();
    if (graphs.isEmpty())
        return;
    if (index + 1 == parts.tabs->tabWidget()->count())
        parts.tabs->add();
    // A negative index, or one past the graphs, binds nothing and leaves current as it was.
    if (index < 0 || index >= graphs.size())
        return;
    current = index;
    Graph *graph = graphs.at(index);
    // The panel and the readouts drop their earlier binding inside bind, so nothing is unbound
    // first here.
    parts.tabs->bind(graph);
    parts.panel->bind(graph->implant());
    parts.readouts->bind(graph);
    graph->redraw();
    parts.session->bind(graph->implant());
    parts.measures->setImplant(graph->implant());
}

void CurrentImplant::start()
{
    // The two adds make the first implant and the trailing tab. choose(0) then binds the first,
    // since index 0 is not the trailing one.
    current = 0;
    parts.tabs->add();
    parts.tabs->add();
    choose(0);
}

void CurrentImplant::release()
{
    parts.session->unbind();
    parts.panel->unbind();
    parts.readouts->clear();
    parts.tabs->clear();
}

void CurrentImplant::clearAllCurves(QWidget *window)
{
    // Cancel by default: Del and a hurried Enter must not erase every curve.
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        window, QCoreApplication::translate("MainWindow", "Cancellazione dati"),
        QCoreApplication::translate(
            "MainWindow", "Cliccando \"Ok\" verranno cancellati tutti i dati di tutti i grafici.\n"
                          "Si vuol continuare comunque?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    parts.session->meter().restartClock();
    // Every graph is emptied, not only the bound one, but only the bound graph is on screen and
    // needs a redraw.
    for (Graph *graph : parts.tabs->graphs())
        graph->implant()->clearData();
    if (Graph *bound = parts.tabs->bound())
        bound->redraw();
}

// Its samples are gone and its date is new.
void CurrentImplant::showStartedCurve()
{
    parts.panel->showDateTime();
    if (Graph *graph = parts.tabs->bound())
        graph->redraw();
}
