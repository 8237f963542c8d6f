// Saving and opening acquisition files, and the unsaved-data prompt that
// guards every action that would throw the current acquisition away.
#include "filedialogs/filecommands.h"
#include "files/startfolder.h"

#include "files/acquisitionfile.h"
#include "files/suggestedname.h"
#include "identity/version.h"
#include "model/acquisition.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>

namespace {
const QString fileSuffix = QStringLiteral(".csv");

QString plainTitle()
{
    return QStringLiteral("Vorna %1").arg(QString::number(kVornaVersion));
}

QString fileTitle(const QString &name)
{
    // The path as the system writes it (backslashes on Windows).
    return QStringLiteral("Vorna %1 - %2")
        .arg(QString::number(kVornaVersion), QDir::toNativeSeparators(name));
}

// The dialogs start in the working directory while it is there and
// writable, otherwise in the user's documents.
QString startDirectory(const QDir &dir)
{
    return StartFolder::forDialog(dir.absolutePath());
}

QDir directoryOf(const QString &name)
{
    return QFileInfo(name).absoluteDir();
}

// The file already saved, else one named after the patient and the date in
// the working directory.
QString suggestedFile(const QString &saved, const QDir &dir, const Acquisition &acquisition)
{
    if (!saved.isEmpty())
        return saved;
    const QString name = SuggestedName::forSession(acquisition) + fileSuffix;
    return QDir(startDirectory(dir)).filePath(name);
}
} // namespace

FileCommands::FileCommands(QWidget *window, Acquisition &acquisition, QString &fileName,
                           QDir &workingDir, WindowHooks hooks)
    : window(window)
    , acquisition(acquisition)
    , fileName(fileName)
    , workingDir(workingDir)
    , hooks(std::move(hooks))
{
}

bool FileCommands::anyUnsaved() const
{
    return acquisition.unsaved();
}

QMessageBox::StandardButton FileCommands::askToSave(QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton preferred)
{
    QMessageBox box(QMessageBox::Question, tr("Dati modificati"),
                    tr("Sono presenti dati non salvati.\nVuoi salvare questi dati?"), buttons,
                    window);
    box.setDefaultButton(preferred);
    return QMessageBox::StandardButton(box.exec());
}

bool FileCommands::askSaveChanges()
{
    if (acquisition.isEmpty() || !anyUnsaved())
        return true;
    switch (askToSave(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                      QMessageBox::NoButton)) {
    case QMessageBox::Save:
        return saveAcquisition();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void FileCommands::saveBeforeForcedClose()
{
    while (anyUnsaved()) {
        if (askToSave(QMessageBox::Save | QMessageBox::Discard, QMessageBox::Save) !=
            QMessageBox::Save)
            return;
        saveAcquisition();
    }
}

bool FileCommands::saveAcquisition()
{
    QString name = QFileDialog::getSaveFileName(window, tr("Salva file"),
                                                suggestedFile(fileName, workingDir, acquisition),
                                                tr("Csv file (*.csv)"));
    if (name.isEmpty())
        return false;
    const bool completed = !name.endsWith(fileSuffix);
    if (completed)
        name += fileSuffix;
    workingDir = directoryOf(name);
    // The dialog asked about the name without the suffix only.
    if (completed && !confirmReplace(name))
        return false;

    QString reason;
    if (!AcquisitionFile::save(name, acquisition, &reason)) {
        QMessageBox::warning(window, tr("Errore in fase di scrittura"),
                             tr("Non è stato possibile salvare il file %1.").arg(name) +
                                 QLatin1Char('\n') + reason);
        return false;
    }
    // The edits are in the file now, with the samples.
    acquisition.markSaved();
    fileName = name;
    window->setWindowTitle(fileTitle(name));
    if (hooks.saved)
        hooks.saved(name);
    return true;
}

bool FileCommands::confirmReplace(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() || info.isDir())
        return true;
    return QMessageBox::question(
               window, tr("Salva file"), tr("Il file %1 esiste già.\nVuoi sostituirlo?").arg(name),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void FileCommands::openAcquisition()
{
    if (!askSaveChanges())
        return;
    const QString name = QFileDialog::getOpenFileName(
        window, tr("Open file"), startDirectory(workingDir), tr("Csv file (*.csv)"));
    if (name.isEmpty())
        return;
    openFile(name);
}

void FileCommands::openFile(const QString &name)
{
    workingDir = directoryOf(name);

    hooks.clearQuietly();

    if (readAcquisitionFile(name)) {
        fileName = name;
        window->setWindowTitle(fileTitle(name));
        if (hooks.opened)
            hooks.opened();
        return;
    }
    QMessageBox::warning(window, tr("Errore in fase di lettura"),
                         tr("Si è verificato un errore inatteso durante la lettura del file ") +
                             name + QLatin1Char('\n') + tr("Il file potrebbe essere corrotto."),
                         QMessageBox::Ok);
    fileName.clear();
    window->setWindowTitle(plainTitle());
}

bool FileCommands::readAcquisitionFile(const QString &name)
{
    // Only regular files of a plausible size: a device or a huge file would
    // keep the window busy for nothing.
    const QFileInfo info(name);
    if (acquisition.isEmpty() || !info.isFile() || info.size() > AcquisitionFile::maxFileSize)
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    QString doctor;
    QString mister;
    if (!AcquisitionFile::readHeader(in, &doctor, &mister))
        return false;
    // The model first: the fields then show what it holds, which is no edit.
    acquisition.setDoctor(doctor);
    acquisition.setPatient(mister);
    hooks.showNames(doctor, mister);

    const bool complete = AcquisitionFile::readBlocks(in, acquisition.implants().last(),
                                                      [this] { return hooks.appendImplant(); });
    // Also after a failure, so that the panel shows what was read.
    hooks.showFirstImplant();
    // As in the file (the part read, after a failure): nothing to save.
    acquisition.markSaved();
    return complete;
}
