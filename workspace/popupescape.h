#ifndef VORNA_WORKSPACE_POPUPESCAPE_H
#define VORNA_WORKSPACE_POPUPESCAPE_H

#include <QObject>

// Esc belongs to what is on top. While a drop-down list or a completer is
// open, Esc closes it and nothing else: the toolkit's list closes itself but
// leaves the key to the window's shortcuts, where Esc is Exit. Installed on
// the application, it sees the key before any shortcut. Menus and dialogs
// take Esc themselves.
class PopupEscape : public QObject
{
    Q_OBJECT

public:
    explicit PopupEscape(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
