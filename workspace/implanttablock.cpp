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
    lockedTabs.clear();
}

bool ImplantTabLock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lockedTabs && switchesTab(event)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
