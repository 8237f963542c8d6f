// The commands of the other areas, created and wired here (the menu's actions
// reach them directly), and what the window remembers between runs.
#include "workspace/mainwindow.h"

#include <QMessageBox>

#include "acquisition/acquisitioncontroller.h"
#include "filedialogs/filecommands.h"
#include "language/languagecommands.h"
#include "linkstatus/gainnotice.h"
#include "report/reportcommands.h"
#include "settings/settingscommands.h"
#include "soundui/cuecontrols.h"
#include "summary/summaryoutput.h"
#include "windowstore/configstore.h"
#include "workspace/commandactions.h"

#include "ui_mainwindow.h"

void MainWindow::createCommands()
{
    configStore = std::make_unique<ConfigStore>(this, vorna, workingDir);
    languageCommands = std::make_unique<LanguageCommands>(this, languageNumber, ui->actionItaliano,
                                                          ui->actionInglese);
    FileCommands::WindowHooks fileHooks;
    fileHooks.clearQuietly = [this] { resetAcquisition(); };
    fileHooks.appendImplant = [this] { return appendImplant(); };
    fileHooks.showNames = [this](const QString &doctor, const QString &mister) {
        ui->drLineEdit->setText(doctor);
        ui->mrLineEdit->setText(mister);
    };
    fileHooks.showFirstImplant = [this] { setupCurrGraph(0); };
    fileHooks.saved = [this](const QString &name) {
        memory->keep();
        emit acquisitionSaved(name);
    };
    fileHooks.opened = [this] { memory->keep(); };
    fileCommands = std::make_unique<FileCommands>(this, acquisitionModel, fileName, workingDir,
                                                  std::move(fileHooks));
    reportCommands = std::make_unique<ReportCommands>(
        this, acquisitionModel, implantTabs->graphs(), [this] { return ui->ownerLabel->text(); },
        [this] { return ui->serialLabel->text(); });
    SettingsCommands::WindowHooks settingsHooks;
    settingsHooks.owner = [this] { return ui->ownerLabel->text(); };
    settingsHooks.showOwner = [this](const QString &owner) { ui->ownerLabel->setText(owner); };
    settingsHooks.showSerial = [this](const QString &serial) { showSerial(serial); };
    settingsHooks.storeMeterSettings = [this] { saveConfigSettings(); };
    settingsHooks.forceClose = [this] { forceClose(); };
    settingsHooks.cuesChanged = [this] { cueControls->loadSettings(); };
    settingsCommands = std::make_unique<SettingsCommands>(this, vorna, std::move(settingsHooks));
    connectCommandActions();
}

void MainWindow::connectCommandActions()
{
    auto *summary = new SummaryOutput(
        this, [this] { return SessionSummary(ui->ownerLabel->text(), acquisitionModel); });
    CommandActions::wire({ui->actionOpen, ui->actionSave, ui->actionPrint, ui->actionPrint_preview,
                          ui->actionPrint_as_pdf, ui->actionSummary_print,
                          ui->actionSummary_preview, ui->actionSummary_pdf, ui->actionSettings,
                          ui->actionAbout_Vorna, ui->actionIndex, ui->actionInglese,
                          ui->actionItaliano},
                         {fileCommands.get(), reportCommands.get(), summary, settingsCommands.get(),
                          languageCommands.get()},
                         this);
}

// After too many wrong access codes: unsaved data may still be saved, but the
// window closes whatever the answer.
void MainWindow::forceClose()
{
    fileCommands->saveBeforeForcedClose();
    closeWithoutAsking = true;
    close();
}

// The archive window stays usable during an acquisition; opening a file
// would throw the running one away, a paused one too (the meter is then not
// sending, but Resume would go on into the opened implant).
void MainWindow::openFromArchive(const QString &name)
{
    if (acquisitionController->isRunning()) {
        QMessageBox::warning(this, tr("Archivio"),
                             tr("Fermare l'acquisizione prima di aprire un file."));
        return;
    }
    if (fileCommands->askSaveChanges())
        fileCommands->openFile(name);
}

void MainWindow::createFormMemory()
{
    memory = new FormMemory(
        *configStore, *languageCommands, languageNumber, acquisitionModel,
        {ui->actionDecimals, ui->drLineEdit, ui->ownerLabel, panel, curveStyle, readouts}, this);
}

void MainWindow::rememberChanges()
{
    // After their own slots: the language, the style, the working folder
    // (open, save), the port and the owner (settings) have changed by then.
    memory->writeOnChange({ui->actionDecimals, ui->actionLine, ui->actionDot, ui->actionDotted_line,
                           ui->actionArea, ui->action1, ui->action2, ui->action3,
                           ui->actionItaliano, ui->actionInglese, ui->actionOpen, ui->actionSave,
                           ui->actionSettings});
    connect(this, &MainWindow::acquisitionSaved, configStore.get(), &ConfigStore::changed);
}

void MainWindow::loadConfigSettings()
{
    QString serial;
    if (configStore->loadMeterSettings(&serial))
        showSerial(serial);
}

void MainWindow::saveConfigSettings()
{
    configStore->saveMeterSettings();
    gainNotice->refresh();
}
