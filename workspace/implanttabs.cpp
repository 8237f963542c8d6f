#include "workspace/implanttabs.h"

#include "device/vorna.h"
#include "graph/graph.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/colorcombobox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <qwt_plot.h>

namespace {

const char *const kNewImplantTabLabel = "...";

} // namespace

ImplantTabs::ImplantTabs(Acquisition &acquisition, Vorna &vorna, const Fields &fields,
                         QObject *parent)
    : QObject(parent), acquisition(acquisition), vorna(vorna), fields(fields)
{
}

void ImplantTabs::setTabWidget(QTabWidget *tabWidget)
{
    tabs = tabWidget;
}

void ImplantTabs::add(const QPen &curvePen, const QBrush &curveBrush)
{
    const int count = tabs->count();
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
    Graph *closing = graphList.at(index);
    if (closing == boundGraph)
        unbind();
    QWidget *page = tabs->widget(index);
    tabs->removeTab(index);
    graphList.removeAt(index);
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

void ImplantTabs::bind(Graph *graph)
{
    QComboBox *code = fields.code;
    QComboBox *lot = fields.lot;
    QComboBox *sector = fields.sector;
    const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    const auto spinChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    Implant *implant = graph->implant();
    boundGraph = graph;
    // currentIndexChanged(int) with the entry's text stands for the former
    // currentIndexChanged(QString).
    bindings = {
        connect(&vorna, &Vorna::newDatum, implant, &Implant::add),
        connect(implant, &Implant::peakChanged, fields.peak, &QDoubleSpinBox::setValue),
        connect(code, &QComboBox::editTextChanged, implant, &Implant::setCode),
        connect(code, indexChanged, implant, [=](int i) { implant->setCode(code->itemText(i)); }),
        connect(code, &QComboBox::editTextChanged, this, &ImplantTabs::codeEdited),
        connect(lot, &QComboBox::editTextChanged, implant, &Implant::setLot),
        connect(lot, indexChanged, implant, [=](int i) { implant->setLot(lot->itemText(i)); }),
        connect(lot, &QComboBox::editTextChanged, this, &ImplantTabs::lotEdited),
        connect(fields.reference, spinChanged, implant, &Implant::setReference),
        connect(fields.tolerance, spinChanged, implant, &Implant::setTolerance),
        connect(sector, indexChanged, implant,
                [=](int i) { implant->setSector(sector->itemText(i)); }),
        connect(fields.colour, &ColorComboBox::activated, implant,
                [=](const QColor &colour) { implant->setColor(colour.rgba()); }),
    };
}

void ImplantTabs::unbind()
{
    for (const QMetaObject::Connection &binding : qAsConst(bindings))
        disconnect(binding);
    bindings.clear();
    boundGraph = nullptr;
}

int ImplantTabs::currentAfterClosing(int closed, int bound)
{
    if (bound < 0 || closed == bound)
        return closed > 0 ? closed - 1 : 0;
    return closed < bound ? bound - 1 : bound;
}
