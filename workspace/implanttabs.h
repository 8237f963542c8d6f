#ifndef VORNA_WORKSPACE_IMPLANTTABS_H
#define VORNA_WORKSPACE_IMPLANTTABS_H

#include <QBrush>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPen>
#include <QString>
#include <QVector>

class Acquisition;
class ColorComboBox;
class Graph;
class QComboBox;
class QDoubleSpinBox;
class QTabWidget;
class Vorna;

// The implant tabs: one Graph per implant of the acquisition, in tab order,
// and a trailing tab that becomes the next implant when it is chosen. One
// implant at a time is bound to the panel's fields and to the meter's
// samples; the window chooses which and fills the fields before binding.
class ImplantTabs : public QObject
{
    Q_OBJECT

public:
    // The panel's fields an implant is bound to.
    struct Fields
    {
        QComboBox *code = nullptr;
        QComboBox *lot = nullptr;
        QComboBox *sector = nullptr;
        QDoubleSpinBox *reference = nullptr;
        QDoubleSpinBox *tolerance = nullptr;
        QDoubleSpinBox *peak = nullptr;
        ColorComboBox *colour = nullptr;
    };

    ImplantTabs(Acquisition &acquisition, Vorna &vorna, const Fields &fields,
                QObject *parent = nullptr);

    // The tab widget in the form (the window replaces it for a new acquisition).
    void setTabWidget(QTabWidget *tabs);

    // The plots, in tab order; the list object stays the same for the window's life.
    QList<Graph *> &graphs() { return graphList; }
    Graph *bound() const { return boundGraph; }
    int boundIndex() const { return graphList.indexOf(boundGraph); }

    // The trailing tab becomes a new implant, drawn with the given curve
    // style, and a new trailing tab follows it.
    void add(const QPen &curvePen, const QBrush &curveBrush);
    // Removes the implant at index with its tab and plot; nothing is bound after.
    void remove(int index);
    // Unbinds and deletes every plot (the window does it before its form goes);
    // the tabs go with their widget.
    void clear();
    void relabel();

    void bind(Graph *graph);
    void unbind();

    // The tab to show once the tab at closed is gone, bound being the bound one's.
    static int currentAfterClosing(int closed, int bound);

signals:
    // The bound implant's code or lot as typed.
    void codeEdited(const QString &code);
    void lotEdited(const QString &lot);

private:
    void showCloseButtonsOnImplantsOnly();

    Acquisition &acquisition;
    Vorna &vorna;
    Fields fields;
    QTabWidget *tabs = nullptr;
    QList<Graph *> graphList;
    // The implant bound to the panel and the sample stream, and the twelve
    // connections that bind it (kept so that they can be cut exactly).
    Graph *boundGraph = nullptr;
    QVector<QMetaObject::Connection> bindings;
};

#endif
