/*
 * Keeps, for one kind of file, the folder of the last file chosen. It is stored in the settings'
 * folders group under the key given at construction, and it is where a save dialog starts.
 * folder() reads the stored path through StartFolder::forDialog, and suggestion() joins a file
 * name onto it. askSaveName() runs the dialog with that suggestion and stores the chosen file's
 * folder with remember(). Only the key is held; each call opens its own QSettings.
 */
#include "filedialogs/lastfolder.h"

#include "files/startfolder.h"
#include "store/settingskeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

LastFolder::LastFolder(const char *key) : key(QLatin1String(key))
{
}

QString LastFolder::folder() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::FoldersGroup));
    return StartFolder::forDialog(settings.value(key).toString());
}

QString LastFolder::suggestion(const QString &fileName) const
{
    return QDir(folder()).filePath(fileName);
}

void LastFolder::remember(const QString &chosenFile) const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::FoldersGroup));
    settings.setValue(key, QFileInfo(chosenFile).absolutePath());
}

QString LastFolder::askSaveName(QWidget *parent, const QString &caption,
                                const QString &suggestedStem, const QString &filter,
                                const QString &suffix) const
{
    const QString chosen = QFileDialog::getSaveFileName(
        parent, caption, suggestion(suggestedStem + QLatin1Char('.') + suffix), filter);
    if (chosen.isEmpty())
        return QString();
    // Stored before the replace question below, so the folder is kept for next time even when the
    // user then declines.
    remember(chosen);
    // The dialog asked about the name as typed; the suffix comes after it.
    if (QFileInfo(chosen).suffix().isEmpty() &&
        QFileInfo(chosen + QLatin1Char('.') + suffix).isFile()) {
        const QString completed = chosen + QLatin1Char('.') + suffix;
        const QString question =
            QCoreApplication::translate("MainWindow", "Il file %1 esiste già.\nVuoi sostituirlo?");
        if (QMessageBox::question(parent, caption, question.arg(completed),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return QString();
    }
    return chosen;
}
