// The commands of the other areas, created and wired here: the menu's actions
// reach them directly (the window's slots remain for those called by name),
// and the stored settings are shown in and taken from the form.
#include "workspace/mainwindow.h"

#include <QMessageBox>

#include "acquisition/acquisitioncontroller.h"
#include "app/languagecommands.h"
#include "files/filecommands.h"
#include "measures/surgeryreadout.h"
#include "linkstatus/gainnotice.h"
#include "report/reportcommands.h"
#include "settings/settingscommands.h"
#include "sound/cuecontrols.h"
#include "store/configstore.h"
#include "workspace/implanttabs.h"

#include "ui_mainwindow.h"

#include <QLocale>
#include <QSettings>
#include <QSignalBlocker>

namespace {

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Takes out of the box the entries typed but never saved or read from a file.
void removeUnkept(QComboBox *box, const QStringList &kept)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        if (!kept.contains(box->itemText(i)))
            box->removeItem(i);
    }
}

void appendEntries(QComboBox *box, const QStringList &texts)
{
    box->addItems(texts);
    box->setCurrentIndex(-1);
}

} // namespace

void MainWindow::createCommands()
{
    configStore = std::make_unique<ConfigStore>(this, vorna, workingDir);
    languageCommands = std::make_unique<LanguageCommands>(this, languageNumber, ui->actionItaliano,
                                                          ui->actionInglese);
    FileCommands::WindowHooks fileHooks;
    fileHooks.clearQuietly = [this] { resetAcquisition(); };
    fileHooks.appendImplant = [this] {
        addGraphTab();
        return acquisitionModel.implants().last();
    };
    fileHooks.showNames = [this](const QString &doctor, const QString &mister) {
        ui->drLineEdit->setText(doctor);
        ui->mrLineEdit->setText(mister);
    };
    fileHooks.showFirstImplant = [this] { setupCurrGraph(0); };
    fileHooks.saved = [this](const QString &name) {
        keptEntries.keep(acquisitionModel);
        emit acquisitionSaved(name);
    };
    fileHooks.opened = [this] { keptEntries.keep(acquisitionModel); };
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
    FileCommands *files = fileCommands.get();
    connect(ui->actionOpen, &QAction::triggered, this, [files] { files->openAcquisition(); });
    connect(ui->actionSave, &QAction::triggered, this, [files] { files->saveAcquisition(); });
    ReportCommands *report = reportCommands.get();
    connect(ui->actionPrint, &QAction::triggered, this, [report] { report->print(); });
    connect(ui->actionPrint_preview, &QAction::triggered, this,
            [report] { report->printPreview(); });
    connect(ui->actionPrint_as_pdf, &QAction::triggered, this, [report] { report->printPdf(); });
    SettingsCommands *settings = settingsCommands.get();
    connect(ui->actionSettings, &QAction::triggered, this,
            [settings] { settings->showSettings(); });
    LanguageCommands *language = languageCommands.get();
    connect(ui->actionAbout_Vorna, &QAction::triggered, this,
            [language] { language->aboutVorna(); });
    connect(ui->actionIndex, &QAction::triggered, this, [language] { language->helpVorna(); });
    connect(ui->actionInglese, &QAction::triggered, this,
            [language] { language->changeLanguageToEnglish(); });
    connect(ui->actionItaliano, &QAction::triggered, this,
            [language] { language->changeLanguageToItalian(); });
}

// After too many wrong access codes: unsaved data may still be saved, but the
// window closes whatever the answer.
void MainWindow::forceClose()
{
    fileCommands->saveBeforeForcedClose();
    closeWithoutAsking = true;
    close();
}

bool MainWindow::askSaveChanges()
{
    return fileCommands->askSaveChanges();
}

void MainWindow::saveAcquisition()
{
    fileCommands->saveAcquisition();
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

bool MainWindow::readAcquisitionFile(const QString &name)
{
    return fileCommands->readAcquisitionFile(name);
}

QPrinter *MainWindow::createPrinter()
{
    return ReportCommands::createPrinter();
}

void MainWindow::print()
{
    reportCommands->print();
}

void MainWindow::printPreview()
{
    reportCommands->printPreview();
}

void MainWindow::printPdf()
{
    reportCommands->printPdf();
}

void MainWindow::printTo(QPrinter *printer)
{
    reportCommands->printTo(printer);
}

void MainWindow::readSettings()
{
    if (configStore->readLanguage() == QLocale::Italian)
        languageCommands->changeLanguageToItalian();
    else
        languageCommands->changeLanguageToEnglish();
    configStore->placeWindow();

    const ConfigStore::FormSettings stored = configStore->read();
    ui->actionDecimals->setChecked(stored.decimalPoint);
    decimals(stored.decimalPoint);
    curvePen = stored.curvePen;
    curveBrush = stored.curveBrush;
    applyCurveStyle();
    showCurveStyle();
    // The model first: the remembered doctor is no edit.
    acquisitionModel.setDoctor(stored.doctor);
    ui->drLineEdit->setText(stored.doctor);
    keptEntries.load(stored.doctor, stored.codes, stored.lots);
    appendEntries(ui->codeComboBox, stored.codes);
    appendEntries(ui->lotComboBox, stored.lots);
    ui->ownerLabel->setText(stored.owner);
}

// Ticks the style and thickness entries of the curve pen and brush.
void MainWindow::showCurveStyle()
{
    const int width = int(curvePen.widthF());
    ui->action1->setChecked(width == 1);
    ui->action2->setChecked(width == 2);
    ui->action3->setChecked(width == 3);
    // Patterns, not whole brushes: the colour is each implant's own.
    const Qt::PenStyle style = curvePen.style();
    const Qt::BrushStyle fill = curveBrush.style();
    ui->actionLine->setChecked(style == Qt::SolidLine && fill == Qt::NoBrush);
    ui->actionDot->setChecked(style == Qt::DashLine && fill == Qt::NoBrush);
    ui->actionDotted_line->setChecked(style == Qt::DashDotLine && fill == Qt::NoBrush);
    ui->actionArea->setChecked(style == Qt::SolidLine && fill == Qt::SolidPattern);
}

void MainWindow::writeSettings()
{
    ConfigStore::FormSettings form;
    form.decimalPoint = ui->actionDecimals->isChecked();
    form.codes = entries(ui->codeComboBox);
    form.lots = entries(ui->lotComboBox);
    form.owner = ui->ownerLabel->text();
    form.doctor = acquisitionModel.doctor();
    form.curvePen = curvePen;
    form.curveBrush = curveBrush;
    configStore->write(languageNumber, form);
}

void MainWindow::rememberChanges()
{
    ConfigStore *store = configStore.get();
    store->writeOnChange([this] { writeSettings(); });
    store->addPart(
        [readout = surgeryReadout](QSettings &settings) { readout->storePlace(settings); });
    connect(surgeryReadout, &SurgeryReadout::placeChanged, store, &ConfigStore::changed);
    connect(ui->drLineEdit, &QLineEdit::textChanged, store, &ConfigStore::changed);
    store->watch(ui->codeComboBox->model());
    store->watch(ui->lotComboBox->model());
    connect(this, &MainWindow::acquisitionSaved, store, &ConfigStore::changed);
    // After their own slots: the language, the style, the working folder
    // (open, save), the port and the owner (settings) have changed by then.
    for (QAction *action :
         {ui->actionDecimals, ui->actionLine, ui->actionDot, ui->actionDotted_line, ui->actionArea,
          ui->action1, ui->action2, ui->action3, ui->actionItaliano, ui->actionInglese,
          ui->actionOpen, ui->actionSave, ui->actionSettings})
        connect(action, &QAction::triggered, store, &ConfigStore::changed);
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

// The acquisition goes (saved, or discarded after the question): what was
// typed for it and never reached a file is not offered again, and at the
// close the doctor remembered is the one last saved.
void MainWindow::forgetUnkeptEntries(bool closing)
{
    // A new acquisition keeps the doctor in view; only the remembered one is kept.
    if (closing && acquisitionModel.doctor() != keptEntries.doctor()) {
        acquisitionModel.setDoctor(keptEntries.doctor());
        ui->drLineEdit->setText(keptEntries.doctor());
    }
    // The bound implant keeps its values: the boxes tell nobody.
    const QSignalBlocker codes(ui->codeComboBox);
    const QSignalBlocker lots(ui->lotComboBox);
    removeUnkept(ui->codeComboBox, keptEntries.codes());
    removeUnkept(ui->lotComboBox, keptEntries.lots());
    codeEntryTyped = -1;
    lotEntryTyped = -1;
}
