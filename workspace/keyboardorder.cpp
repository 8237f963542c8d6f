/*
 * Chains Tab focus through the names, the panel's fields and the widgets after the panel, each to
 * the next.
 */
#include "workspace/keyboardorder.h"

#include <QWidget>

void KeyboardOrder::apply(QWidget *window, const QList<QWidget *> &names,
                          const ImplantPanel::Fields &field, const QList<QWidget *> &afterPanel)
{
    const QList<QWidget *> panel{field.code,   field.lot,   field.reference, field.tolerance,
                                 field.sector, field.notes, field.dateTime};
    const QList<QWidget *> order = names + panel + afterPanel;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The widget before the window in its circular focus chain is the chain's last; unless that is
    // the colour box already, the colour box moves after it.
    if (window->previousInFocusChain() != field.colour)
        QWidget::setTabOrder(window->previousInFocusChain(), field.colour);
}
