#ifndef VORNA_WORKSPACE_IMPLANTTABLOCK_H
#define VORNA_WORKSPACE_IMPLANTTABLOCK_H

#include <QObject>
#include <QPointer>

class QTabWidget;

// Keeps the set of implant tabs and the current tab as they are while an
// acquisition or an average runs, without greying the live curve: only the tab
// bar (with the "..." tab and the close buttons) is disabled, and the tab
// widget's own keyboard switch (Ctrl+Tab, Ctrl+Shift+Tab) is swallowed, since
// it reaches the tab widget from the focused plot even with the bar disabled.
// The close buttons are hidden meanwhile.
class ImplantTabLock : public QObject
{
    Q_OBJECT

public:
    explicit ImplantTabLock(QObject *parent = nullptr);

    // Locks or unlocks the given tab widget. Locking another widget (a new
    // acquisition replaces the tab widget) unlocks the one locked before.
    void setLocked(QTabWidget *tabs, bool locked);
    bool isLocked() const { return !lockedTabs.isNull(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unlock();

    QPointer<QTabWidget> lockedTabs;
};

#endif
