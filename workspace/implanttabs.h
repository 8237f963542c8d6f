#ifndef VORNA_WORKSPACE_IMPLANTTABS_H
#define VORNA_WORKSPACE_IMPLANTTABS_H

#include <QBrush>
#include <QList>
#include <QObject>
#include <QPen>

class Acquisition;
class Graph;
class QTabWidget;

// The implant tabs: one Graph per implant of the acquisition, in tab order,
// and a trailing tab that becomes the next implant when it is chosen. One
// of them is the bound one, whose implant the panel and the acquisition
// session hold; the window chooses which.
class ImplantTabs : public QObject
{
    Q_OBJECT

public:
    explicit ImplantTabs(Acquisition &acquisition, QObject *parent = nullptr);

    // The tab widget in the form (the window replaces it for a new acquisition).
    void setTabWidget(QTabWidget *tabs);
    QTabWidget *tabWidget() const { return tabs; }
    // A new, empty tab widget in the place of the one there (a new acquisition).
    QTabWidget *renewTabWidget();
    // The trailing tab, as a click on "..." chooses it: a new implant. Not
    // while the tab bar is locked (acquiring, averaging).
    void chooseTrailing();

    // The plots, in tab order; the list object stays the same for the window's life.
    QList<Graph *> &graphs() { return graphList; }
    Graph *bound() const { return boundGraph; }
    int boundIndex() const { return graphList.indexOf(boundGraph); }

    // The trailing tab becomes a new implant, drawn in the curve style, and a
    // new trailing tab follows it.
    void add();
    // The style every plot draws its curve in; the bound one shows it at once.
    void setCurveStyle(const QPen &pen, const QBrush &brush);
    // Removes the implant at index with its tab and plot; nothing is bound after.
    void remove(int index);
    // The close button of a tab: the implant goes, after a question when it
    // holds unsaved data, and the tab that takes its place is chosen.
    void close(int index);
    // Unbinds and deletes every plot (the window does it before its form goes);
    // the tabs go with their widget.
    void clear();
    void relabel();

    void bind(Graph *graph) { boundGraph = graph; }
    void unbind() { boundGraph = nullptr; }

    // The tab to show once the tab at closed is gone, bound being the bound one's.
    static int currentAfterClosing(int closed, int bound);

signals:
    // The tab at index is chosen: its implant is to be bound (the trailing
    // tab: a new implant).
    void chosen(int index);

private:
    void showCloseButtonsOnImplantsOnly();
    bool confirmDiscard();

    Acquisition &acquisition;
    QTabWidget *tabs = nullptr;
    QList<Graph *> graphList;
    Graph *boundGraph = nullptr;
    QPen curvePen;
    QBrush curveBrush;
};

#endif
