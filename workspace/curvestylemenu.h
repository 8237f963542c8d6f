#ifndef VORNA_WORKSPACE_CURVESTYLEMENU_H
#define VORNA_WORKSPACE_CURVESTYLEMENU_H

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QVector>

class ImplantTabs;
class QAction;

// The style and thickness entries of the Graph menu: one exclusive group
// each, one handler for both. The chosen pen and fill go to every plot.
class CurveStyleMenu : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction *line = nullptr;
        QAction *dash = nullptr;
        QAction *dashDot = nullptr;
        QAction *area = nullptr;
        QAction *width1 = nullptr;
        QAction *width2 = nullptr;
        QAction *width3 = nullptr;
    };

    CurveStyleMenu(const Actions &actions, ImplantTabs &tabs, QObject *parent = nullptr);

    QPen pen() const { return curvePen; }
    QBrush brush() const { return curveBrush; }
    // A stored style: every plot takes it and the menu ticks its entries.
    void setStyle(const QPen &pen, const QBrush &brush);

private:
    struct Style
    {
        QAction *action;
        Qt::PenStyle line;
        Qt::BrushStyle fill;
    };
    struct Width
    {
        QAction *action;
        int width;
    };

    void choose(QAction *action);
    void apply();
    void tick();

    ImplantTabs &tabs;
    QVector<Style> styles;
    QVector<Width> widths;
    QPen curvePen;
    QBrush curveBrush;
};

#endif
