/*
 * Keeps one Graph per implant in graphList, in tab order, then a trailing "..." page, so tab i,
 * graphList[i] and implant i of the acquisition stay aligned. add turns the trailing page into an
 * implant and appends a new trailing page. remove takes an implant out at the same index in all
 * three places and renumbers the labels. The bound Graph is only a pointer into graphList, dropped
 * before that Graph is deleted. setTabWidget must come first, since every other method uses tabs.
 */
#include "workspace/implanttabs.h"

#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <qwt_plot.h>

namespace {

const char *const kNewImplantTabLabel = "...";

} // namespace

ImplantTabs::ImplantTabs(Acquisition &acquisition, QObject *parent)
    : QObject(parent), acquisition(acquisition)
{
}

void ImplantTabs::setTabWidget(QTabWidget *tabWidget)
{
    tabs = tabWidget;
    // Every change of the current tab, the trailing one included, reaches the window as chosen
    // with its index.
    connect(tabs, &QTabWidget::currentChanged, this, &ImplantTabs::chosen);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &ImplantTabs::close);
}

QTabWidget *ImplantTabs::renewTabWidget()
{
    auto *renewed = new QTabWidget;
    renewed->setObjectName(tabs->objectName());
    renewed->setDocumentMode(true);
    renewed->setTabsClosable(true);
    renewed->setUsesScrollButtons(true);
    // replaceWidget hands back the layout item that held the old widget; deleting it frees only
    // the item, so the widget itself goes next, with its pages.
    delete tabs->parentWidget()->layout()->replaceWidget(tabs, renewed);
    delete tabs;
    setTabWidget(renewed);
    return renewed;
}

void ImplantTabs::chooseTrailing()
{
    // With the bar disabled nothing happens, so no implant is added while the tabs are locked.
    if (tabs->count() > 0 && tabs->tabBar()->isEnabled())
        tabs->setCurrentIndex(tabs->count() - 1);
}

void ImplantTabs::setCurveStyle(const QPen &pen, const QBrush &brush)
{
    curvePen = pen;
    curveBrush = brush;
    for (Graph *graph : qAsConst(graphList))
        graph->setCurveStyle(curvePen, curveBrush);
    if (boundGraph)
        boundGraph->redraw();
}

void ImplantTabs::add()
{
    const int count = tabs->count();
    // Zero tabs only on a fresh widget: there is no trailing page to turn into an implant, so only
    // one is added. Example: with 2 implants count is 3, tab 2 becomes implantLabel(2) and its
    // Graph lands at graphList index 2.
    if (count > 0) {
        const int last = count - 1;
        tabs->setTabText(last, Acquisition::implantLabel(last));
        auto *plot = new QwtPlot;
        // On a small screen the plot gives up height first, down to the
        // smallest size that still shows its axes.
        plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        tabs->widget(last)->layout()->addWidget(plot);
        auto *graph = new Graph(plot, acquisition.append());
        graph->setupPlot();
        graph->setCurveStyle(curvePen, curveBrush);
        graph->redraw();
        graphList.append(graph);
    }
    auto *page = new QWidget;
    new QVBoxLayout(page);
    tabs->addTab(page, QString::fromLatin1(kNewImplantTabLabel));
    showCloseButtonsOnImplantsOnly();
}

// The trailing tab cannot be closed, so it shows no close button; the tab it
// used to be, now an implant, gets one back.
void ImplantTabs::showCloseButtonsOnImplantsOnly()
{
    QTabBar *bar = tabs->tabBar();
    // Turning closable off and on gives every tab a fresh close button, the former trailing tab
    // included.
    bar->setTabsClosable(false);
    bar->setTabsClosable(true);
    const auto side = QTabBar::ButtonPosition(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    const int trailing = bar->count() - 1;
    if (QWidget *button = bar->tabButton(trailing, side)) {
        bar->setTabButton(trailing, side, nullptr);
        button->deleteLater();
    }
}

void ImplantTabs::remove(int index)
{
    // Unbinding before the delete keeps boundGraph from pointing at a freed Graph.
    Graph *closing = graphList.at(index);
    if (closing == boundGraph)
        unbind();
    QWidget *page = tabs->widget(index);
    tabs->removeTab(index);
    graphList.removeAt(index);
    // The Graph goes before its page, since it destroys the plot that sits in that page.
    delete closing;
    acquisition.remove(index);
    delete page;
    relabel();
}

void ImplantTabs::clear()
{
    unbind();
    // Each Graph destroys its plot, which still sits in its tab page.
    qDeleteAll(graphList);
    graphList.clear();
}

void ImplantTabs::relabel()
{
    for (int i = 0; i < graphList.size(); ++i)
        tabs->setTabText(i, Acquisition::implantLabel(i));
}

void ImplantTabs::close(int index)
{
    const int trailing = tabs->count() - 1;
    // Never the trailing tab, and never the last implant: with count 2 only implant 0 and the
    // trailing tab are left.
    if (index < 0 || index >= trailing || tabs->count() == 2)
        return;
    if (graphList.at(index)->implant()->holdsUnsavedData() && !confirmDiscard())
        return;

    // Taken before remove, which may unbind and so turn boundIndex into -1.
    const int nextCurrent = currentAfterClosing(index, boundIndex());
    {
        // The tab widget must not report the intermediate current tabs: the
        // binding is redone once, below, on a consistent implant list.
        const QSignalBlocker blocker(tabs);
        remove(index);
        tabs->setCurrentIndex(nextCurrent);
    }
    emit chosen(nextCurrent);
}

bool ImplantTabs::confirmDiscard()
{
    // No by default: a hurried Enter keeps the data.
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        tabs->window(), QCoreApplication::translate("MainWindow", "Attenzione!"),
        QCoreApplication::translate("MainWindow",
                                    "L'impianto selezionato contiene dei dati non salvati.\n"
                                    "Lo si vuole eliminare comunque?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

int ImplantTabs::currentAfterClosing(int closed, int bound)
{
    // Example: bound 2 and closed 2 gives 1, closed 1 gives 1, closed 3 gives 2; with nothing
    // bound, closed 0 gives 0.
    if (bound < 0 || closed == bound)
        return closed > 0 ? closed - 1 : 0;
    return closed < bound ? bound - 1 : bound;
}
