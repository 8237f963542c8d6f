/*
 * Connects the main window to the archive. The ArchiveService is created here and started from the
 * event loop once construction returns. Saved file names are forwarded to the service. The archive
 * window is built on the first trigger of the menu action, and its open requests are relayed as
 * this object's own signal. Each unreachable report from the service becomes a separate non-modal
 * warning. The object is parented to the window, so it goes when the window does.
 */
#include "workspace/archiveaccess.h"

#include "archive/archiveservice.h"
#include "archivewindow/archivewindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

ArchiveAccess::ArchiveAccess(QWidget *window, QAction *show) : QObject(window), window(window)
{
    archive = new ArchiveService({}, this);
    connect(archive, &ArchiveService::unreachable, this, &ArchiveAccess::tellUnreachable);
    connect(show, &QAction::triggered, this, &ArchiveAccess::showWindow);
    // After the window is up: a server that does not answer must not delay it.
    QTimer::singleShot(0, archive, &ArchiveService::start);
}

void ArchiveAccess::indexSaved(const QString &fileName)
{
    archive->indexSaved(fileName);
}

void ArchiveAccess::showWindow()
{
    // Created on the first trigger and then reused, so later triggers only bring the window
    // forward.
    if (!archiveWindow) {
        archiveWindow = new ArchiveWindow(archive, window);
        connect(archiveWindow, &ArchiveWindow::openRequested, this, &ArchiveAccess::openRequested);
    }
    archiveWindow->show();
    archiveWindow->raise();
    archiveWindow->activateWindow();
}

// Not modal: the notice must not stop an acquisition or a save.
void ArchiveAccess::tellUnreachable(const QString &reason)
{
    // The service's reason is added on its own line below the fixed text.
    auto *box = new QMessageBox(
        QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Archivio"),
        QCoreApplication::translate("MainWindow",
                                    "L'archivio non è raggiungibile. Le acquisizioni vengono "
                                    "salvate normalmente e saranno archiviate quando l'archivio "
                                    "sarà di nuovo disponibile.") +
            QLatin1Char('\n') + reason,
        QMessageBox::Ok, window);
    // A new box is made for each report and is deleted when the user closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
