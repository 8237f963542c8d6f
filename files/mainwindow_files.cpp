// Saving and opening acquisition files, and the unsaved-data prompt that
// guards every action that would throw the current acquisition away.
#include "workspace/mainwindow.h"

#include "app/version.h"
#include "files/acquisitionfile.h"
#include "graph/graph.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>

#include <algorithm>

namespace {
const QString fileSuffix = QStringLiteral(".csv");

QString plainTitle()
{
    return QStringLiteral("Vorna %1").arg(QString::number(kVornaVersion));
}

QString fileTitle(const QString &name)
{
    return QStringLiteral("Vorna %1 - %2").arg(QString::number(kVornaVersion), name);
}

// The dialogs start in the working directory while it exists, otherwise
// wherever the dialog itself prefers.
QString startDirectory(const QDir &dir)
{
    const QString path = dir.absolutePath();
    return QFileInfo::exists(path) ? path : QString();
}

QDir directoryOf(const QString &name)
{
    return QFileInfo(name).absoluteDir();
}
} // namespace

bool MainWindow::askSaveChanges()
{
    if (quiet || graphList.isEmpty())
        return true;
    if (std::none_of(graphList.cbegin(), graphList.cend(),
                     [](const Graph *graph) { return graph->unsaved; }))
        return true;
    const auto answer =
        QMessageBox::question(this, tr("Dati modificati"),
                              tr("Sono presenti dati non salvati.\nVuoi salvare questi dati?"),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::Save:
        return runSave();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::saveAcquisition()
{
    runSave();
}

bool MainWindow::runSave()
{
    QString name = QFileDialog::getSaveFileName(this, tr("Salva file"), startDirectory(workingDir),
                                                tr("Csv file (*.csv)"));
    if (name.isEmpty())
        return true;
    const bool completed = !name.endsWith(fileSuffix);
    if (completed)
        name += fileSuffix;
    workingDir = directoryOf(name);
    // The dialog asked about the name without the suffix only.
    if (completed && !confirmReplace(name))
        return false;

    QString reason;
    if (!AcquisitionFile::save(name, graphList, &reason)) {
        QMessageBox::warning(this, tr("Errore in fase di scrittura"),
                             tr("Non è stato possibile salvare il file %1.").arg(name) +
                                 QLatin1Char('\n') + reason);
        return false;
    }
    fileName = name;
    setWindowTitle(fileTitle(name));
    emit acquisitionSaved(name);
    return true;
}

bool MainWindow::confirmReplace(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() || info.isDir())
        return true;
    return QMessageBox::question(
               this, tr("Salva file"), tr("Il file %1 esiste già.\nVuoi sostituirlo?").arg(name),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void MainWindow::openAcquisition()
{
    if (!askSaveChanges())
        return;
    const QString name = QFileDialog::getOpenFileName(
        this, tr("Open file"), startDirectory(workingDir), tr("Csv file (*.csv)"));
    if (name.isEmpty())
        return;
    openFile(name);
}

// The archive window stays usable during an acquisition; opening a file
// would throw the running one away.
void MainWindow::openFromArchive(const QString &name)
{
    if (vorna.isAcquiring()) {
        QMessageBox::warning(this, tr("Archivio"),
                             tr("Fermare l'acquisizione prima di aprire un file."));
        return;
    }
    if (askSaveChanges())
        openFile(name);
}

void MainWindow::openFile(const QString &name)
{
    workingDir = directoryOf(name);

    quiet = true;
    newAcquisition();
    quiet = false;

    if (readAcquisitionFile(name)) {
        fileName = name;
        setWindowTitle(fileTitle(name));
        return;
    }
    QMessageBox::warning(this, tr("Errore in fase di lettura"),
                         tr("Si è verificato un errore inatteso durante la lettura del file ") +
                             name + QLatin1Char('\n') + tr("Il file potrebbe essere corrotto."),
                         QMessageBox::Ok);
    fileName.clear();
    setWindowTitle(plainTitle());
}

bool MainWindow::readAcquisitionFile(const QString &name)
{
    // Only regular files of a plausible size: a device or a huge file would
    // keep the window busy for nothing.
    const QFileInfo info(name);
    if (graphList.isEmpty() || !info.isFile() || info.size() > AcquisitionFile::maxFileSize)
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    QString doctor;
    QString mister;
    if (!AcquisitionFile::readHeader(in, &doctor, &mister))
        return false;
    Graph::doctor = doctor;
    Graph::mister = mister;
    ui->drLineEdit->setText(doctor);
    ui->mrLineEdit->setText(mister);

    const bool complete = AcquisitionFile::readBlocks(in, graphList.last(), [this] {
        addGraphTab();
        return graphList.last();
    });
    // Also after a failure, so that the panel shows what was read.
    setupCurrGraph(0);
    return complete;
}
