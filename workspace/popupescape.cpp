#include "workspace/popupescape.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>

PopupEscape::PopupEscape(QObject *parent) : QObject(parent)
{
}

bool PopupEscape::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || qobject_cast<QMenu *>(popup) || !key->matches(QKeySequence::Cancel))
        return false;
    // A drop-down list is closed through its box, which then resets its state.
    if (auto *box = qobject_cast<QComboBox *>(popup->parentWidget()))
        box->hidePopup();
    else
        popup->close();
    // Taken: no shortcut sees it.
    key->accept();
    return true;
}
