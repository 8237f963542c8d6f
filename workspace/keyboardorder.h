#ifndef VORNA_WORKSPACE_KEYBOARDORDER_H
#define VORNA_WORKSPACE_KEYBOARDORDER_H

#include "workspace/implantpanel.h"

#include <QList>

class QWidget;

// The order Tab takes through the window: the names, the panel, then the
// plot and the readouts; the panel's colour box comes last.
class KeyboardOrder
{
public:
    static void apply(QWidget *window, const QList<QWidget *> &names,
                      const ImplantPanel::Fields &field, const QList<QWidget *> &afterPanel);
};

#endif
