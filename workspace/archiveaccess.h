#ifndef VORNA_WORKSPACE_ARCHIVEACCESS_H
#define VORNA_WORKSPACE_ARCHIVEACCESS_H

#include <QObject>

class ArchiveService;
class ArchiveWindow;
class QAction;
class QWidget;

// The archive seen from the main window: the service that indexes what is
// saved (started once the window is up), its window on the menu's action,
// and the notice that the archive cannot be reached.
class ArchiveAccess : public QObject
{
    Q_OBJECT

public:
    // window: parent of the archive's window and of the notice.
    ArchiveAccess(QWidget *window, QAction *show);

    // An acquisition was written to this file.
    void indexSaved(const QString &fileName);

signals:
    // The archive's window asks for this file.
    void openRequested(const QString &fileName);

private:
    void showWindow();
    void tellUnreachable(const QString &reason);

    QWidget *window;
    ArchiveService *archive = nullptr;
    ArchiveWindow *archiveWindow = nullptr;
};

#endif
