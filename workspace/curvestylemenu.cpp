/*
 * Holds one pen and one brush for every curve and edits them from two exclusive action groups. A
 * style entry sets the pen's line style and the brush pattern, and a width entry sets only the pen
 * width. choose passes each change to the tabs. setStyle, used for a stored style, also ticks the
 * matching entries, while a menu click needs no ticking because the group already checks the
 * clicked entry.
 */
#include "workspace/curvestylemenu.h"

#include "workspace/implanttabs.h"

#include <QAction>
#include <QActionGroup>

CurveStyleMenu::CurveStyleMenu(const Actions &actions, ImplantTabs &tabs, QObject *parent)
    : QObject(parent)
    , tabs(tabs)
    , styles{{actions.line, Qt::SolidLine, Qt::NoBrush},
             {actions.dash, Qt::DashLine, Qt::NoBrush},
             {actions.dashDot, Qt::DashDotLine, Qt::NoBrush},
             {actions.area, Qt::SolidLine, Qt::SolidPattern}}
    , widths{{actions.width1, 1}, {actions.width2, 2}, {actions.width3, 3}}
{
    auto *styleGroup = new QActionGroup(this);
    for (const Style &style : qAsConst(styles))
        styleGroup->addAction(style.action);
    auto *widthGroup = new QActionGroup(this);
    for (const Width &width : qAsConst(widths))
        widthGroup->addAction(width.action);
    connect(styleGroup, &QActionGroup::triggered, this, &CurveStyleMenu::choose);
    connect(widthGroup, &QActionGroup::triggered, this, &CurveStyleMenu::choose);
}

void CurveStyleMenu::setStyle(const QPen &pen, const QBrush &brush)
{
    curvePen = pen;
    curveBrush = brush;
    apply();
    tick();
}

// An action matches at most one style or width, so only one loop changes anything. For example,
// area gives a solid line with a solid fill, and line resets the fill to NoBrush.
void CurveStyleMenu::choose(QAction *action)
{
    for (const Style &style : qAsConst(styles)) {
        if (style.action == action) {
            curvePen.setStyle(style.line);
            curveBrush = QBrush(style.fill);
        }
    }
    for (const Width &width : qAsConst(widths)) {
        if (width.action == action)
            curvePen.setWidthF(width.width);
    }
    apply();
}

void CurveStyleMenu::apply()
{
    tabs.setCurveStyle(curvePen, curveBrush);
}

// Patterns, not whole brushes: the colour is each implant's own.
void CurveStyleMenu::tick()
{
    for (const Style &style : qAsConst(styles))
        style.action->setChecked(curvePen.style() == style.line &&
                                 curveBrush.style() == style.fill);
    for (const Width &width : qAsConst(widths))
        width.action->setChecked(int(curvePen.widthF()) == width.width);
}
