#include "workspace/implanttablock.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool switchesTab(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return tabKey && (key->modifiers() & Qt::ControlModifier);
}

// The style draws a disabled close button as dark as an enabled one; hidden,
// it does not offer what cannot be done. The tabs keep their width.
void showCloseButtons(QTabBar *bar, bool show)
{
    for (int i = 0; i < bar->count(); ++i) {
        for (const auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            if (QWidget *button = bar->tabButton(i, side))
                button->setVisible(show);
        }
    }
}

} // namespace

ImplantTabLock::ImplantTabLock(QObject *parent) : QObject(parent)
{
}

void ImplantTabLock::setLocked(QTabWidget *tabs, bool locked)
{
    if (lockedTabs != tabs)
        unlock();
    if (!tabs)
        return;
    tabs->tabBar()->setEnabled(!locked);
    showCloseButtons(tabs->tabBar(), !locked);
    if (locked && lockedTabs != tabs) {
        tabs->installEventFilter(this);
        lockedTabs = tabs;
    } else if (!locked) {
        unlock();
    }
}

void ImplantTabLock::unlock()
{
    if (!lockedTabs)
        return;
    lockedTabs->removeEventFilter(this);
    lockedTabs->tabBar()->setEnabled(true);
    showCloseButtons(lockedTabs->tabBar(), true);
    lockedTabs.clear();
}

bool ImplantTabLock::eventFilter(QObject *watched, QEvent *event)
{
    // The event first: the tab widget also sends events while it is being
    // destroyed, when it may no longer be looked at as a tab widget.
    if (switchesTab(event) && watched == lockedTabs) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
