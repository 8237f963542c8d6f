// The window itself: construction, and the current implant bound to the
// panel, the readouts and the meter.
#include "workspace/mainwindow.h"

#include "acquisition/acquisitionactions.h"
#include "acquisition/acquisitioncontroller.h"
#include "acquisition/acquisitioncontrols.h"
#include "acquisition/acquisitionsession.h"
#include "device/reconnector.h"
#include "filedialogs/filecommands.h"
#include "graph/graph.h"
#include "identity/version.h"
#include "journal/acquisitionjournal.h"
#include "language/languagecommands.h"
#include "linkstatus/batteryreadout.h"
#include "linkstatus/gainnotice.h"
#include "linkstatus/linknotice.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "readouts/measuresarea.h"
#include "readouts/surgeryreadout.h"
#include "report/reportcommands.h"
#include "settings/settingscommands.h"
#include "sound/soundoutput.h"
#include "soundui/cuecontrols.h"
#include "soundui/cuewiring.h"
#include "windowstore/configstore.h"
#include "workspace/archiveaccess.h"
#include "workspace/curvestylemenu.h"
#include "workspace/implantreadouts.h"
#include "workspace/keyboardorder.h"
#include "workspace/lockedcontrols.h"
#include "workspace/popupescape.h"
#include "workspace/recoveryoffer.h"
#include "workspace/surgeryreadoutwiring.h"
#include "workspace/unsavedtitle.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // The form has to exist first: every step below reads ui widgets.
    ui->setupUi(this);
    panel = ui->implantPanel;
    // Makes implantTabs, the reconnector and the session that connectFormActions, createMeasures
    // and createAcquisitionController use, so it runs before them.
    createImplantParts();
    createCommands();
    createAcquisitionControls();
    connectFormActions();
    createMeasures();
    createFormMemory();
    loadConfigSettings();
    readSettings();
    current->start();
    // Runs before the controller is made, which takes linkNotice by reference; battery from
    // connectFormActions and the readouts from createMeasures must also exist by then.
    createJournalAndReconnector();
    createAcquisitionController();
    acquisitionController->connectWithoutProgress();
    createArchive();
    // After createMeasures, which made implantMeasures and the surgery readout this step wires.
    wireSoundCues();
    rememberChanges();
    createKeyboardAndTitle();
}

MainWindow::~MainWindow()
{
    // The Graphs go first, while their plots still sit in the form and before the model they were
    // made on is cleared.
    implantTabs->clear();
    acquisitionModel.clear();
    delete ui;
}

// The tabs, the panel with the readouts between its parameters and its
// notes, the curve style of the Graph menu, and the session that joins the
// bound implant and the meter.
void MainWindow::createImplantParts()
{
    panel->middle()->addWidget(ui->readoutsColumn);
    // Only form widgets are named here, so it can run before implantTabs exists.
    setKeyboardOrder();
    implantTabs = new ImplantTabs(acquisitionModel, this);
    implantTabs->setTabWidget(ui->graphTabs);
    curveStyle = new CurveStyleMenu({ui->actionLine, ui->actionDot, ui->actionDotted_line,
                                     ui->actionArea, ui->action1, ui->action2, ui->action3},
                                    *implantTabs, this);
    // Created here, before the first implant is bound: the session hears it.
    reconnector = new Reconnector(vorna, this);
    session = new AcquisitionSession(vorna, *reconnector, this);
}

void MainWindow::setKeyboardOrder()
{
    KeyboardOrder::apply(this, {ui->drLineEdit, ui->mrLineEdit}, panel->fields(),
                         {ui->graphTabs, ui->ncmSpinbox, ui->maxNcmSpinbox, ui->averageNcmSpinbox,
                          ui->averageButton});
}

void MainWindow::connectFormActions()
{
    battery = new BatteryReadout(ui->progressBar, this);
    connect(&vorna, &Vorna::battChanged, battery, &BatteryReadout::showLevel);
    // Any change the model does not hold yet is the user's edit.
    connect(ui->drLineEdit, &QLineEdit::textChanged, &acquisitionModel, &Acquisition::editDoctor);
    connect(ui->mrLineEdit, &QLineEdit::textChanged, &acquisitionModel, &Acquisition::editPatient);
    connect(ui->actionNew, &QAction::triggered, this, &MainWindow::newAcquisition);
    connect(ui->actionClear, &QAction::triggered, this, [this] { current->clearAllCurves(this); });
    connect(ui->averageButton, &QPushButton::clicked, this, &MainWindow::setAveraging);
    // Through chooseTrailing, so the menu action does nothing while the tab bar is locked.
    connect(ui->actionNew_implant, &QAction::triggered, implantTabs, &ImplantTabs::chooseTrailing);
}

void MainWindow::createKeyboardAndTitle()
{
    // Installed on the application, the filter sees events for every widget, not only this
    // window's.
    qApp->installEventFilter(new PopupEscape(this));
    // The title watcher is owned by the window; no pointer to it is kept.
    new UnsavedTitle(this, acquisitionModel, this);
}

void MainWindow::createArchive()
{
    archive = new ArchiveAccess(this, ui->actionArchive);
    connect(archive, &ArchiveAccess::openRequested, this, &MainWindow::openFromArchive);
    connect(this, &MainWindow::acquisitionSaved, archive, &ArchiveAccess::indexSaved);
}

void MainWindow::offerRecovery()
{
    // The recovery gets a way to add implants one by one, and a last step that redraws every plot
    // and binds the first tab.
    RecoveryOffer::ask({this, &acquisitionModel, ui->drLineEdit, ui->mrLineEdit,
                        [this] { return appendImplant(); },
                        [this] {
                            for (Graph *graph : graphs())
                                graph->redraw();
                            setupCurrGraph(0);
                        }});
}

Implant *MainWindow::appendImplant()
{
    // add makes the trailing tab an implant through acquisition.append(), so with a trailing tab
    // present the model's last implant is the one just added.
    addGraphTab();
    return acquisitionModel.implants().last();
}

void MainWindow::createJournalAndReconnector()
{
    journal = new AcquisitionJournal(JournalStore(), acquisitionModel, this);
    connect(journal, &AcquisitionJournal::unavailable, this, [this] {
        statusBar()->showMessage(tr("Impossibile scrivere il giornale di recupero: "
                                    "l'acquisizione prosegue senza copia di sicurezza."));
    });
    linkNotice = new LinkNotice(statusBar(), this);
    ui->verticalLayout->insertWidget(1, linkNotice);
    gainNotice = new GainNotice;
    // A permanent widget, so it stays in view while status messages such as the journal's are
    // shown.
    statusBar()->addPermanentWidget(gainNotice);
}

void MainWindow::reopenSurgeryReadout()
{
    surgeryReadout->restoreShown();
}

void MainWindow::createMeasures()
{
    implantMeasures = new ImplantMeasures(this);
    auto *area = new MeasuresArea(implantMeasures);
    area->setObjectName(QStringLiteral("measuresArea"));
    ui->verticalLayout_5->insertWidget(1, area);
    readouts = new ImplantReadouts({ui->ncmSpinbox, ui->maxNcmSpinbox, ui->averageNcmSpinbox},
                                   vorna, *implantMeasures, this);
    // Made after the readouts and the measures, since it is built from them, together with the
    // tabs, the panel and the session.
    current = new CurrentImplant({implantTabs, panel, readouts, implantMeasures, session}, this);
    connect(ui->actionDecimals, &QAction::triggered, readouts, &ImplantReadouts::setDecimals);

    // Dereferences configStore, so the store must exist before createMeasures runs.
    surgeryReadout = SurgeryReadoutWiring::create(implantMeasures, vorna, *configStore,
                                                  {this, implantTabs, ui->actionSurgery_readout,
                                                   ui->actionReadout_sound, ui->actionStartStop,
                                                   ui->actionPause});
}

void MainWindow::wireSoundCues()
{
    cueControls = new CueControls(implantMeasures, CueControls::systemOutput(), this);
    CueWiring::wire(
        *cueControls, vorna, *surgeryReadout,
        {ui->menuAcquisition, ui->toolBar_2, statusBar(), ui->actionStartStop, ui->actionPause});
}

void MainWindow::createAcquisitionControls()
{
    // ui->graphTabs is read each time the lambda runs, so after resetAcquisition replaces the
    // widget the lock reaches the new one.
    controls = LockedControls::create(
        {ui->actionConnect_Disconnect, ui->actionStartStop, ui->actionPause, ui->actionZero},
        {ui->actionNew, ui->actionOpen, ui->actionSave, ui->actionPrint, ui->actionPrint_as_pdf,
         ui->actionPrint_preview, ui->menuSummary, ui->actionClear, ui->actionAbout_Vorna,
         ui->actionIndex, ui->actionSettings, ui->averageButton, ui->actionExit,
         ui->actionNew_implant},
        panel->fields(),
        // The tab bar only, of the tabs there are now: the live curve stays
        // drawn in full colour.
        [this](bool locked) { tabLock.setLocked(ui->graphTabs, locked); });
    AcquisitionControls::markCheckedPause(ui->toolBar_2, ui->actionPause);
}

void MainWindow::createAcquisitionController()
{
    // The controller takes the session, controls, reconnector and link notice by reference; all
    // are made before it.
    acquisitionController = std::make_unique<AcquisitionController>(this, *session, *controls,
                                                                    *reconnector, *linkNotice);
    AcquisitionController *controller = acquisitionController.get();
    // No number rather than the last one, until the meter's next frame.
    connect(controller, &AcquisitionController::noReading, readouts,
            &ImplantReadouts::showNoReading);
    connect(controller, &AcquisitionController::noReading, surgeryReadout,
            &SurgeryReadout::showNoReading);
    connect(controller, &AcquisitionController::noReading, battery, &BatteryReadout::showNoMeter);
    AcquisitionActions::wire(
        *controller, vorna,
        {ui->actionConnect_Disconnect, ui->actionStartStop, ui->actionPause, ui->actionZero},
        ui->actionAlways_on);
}

void MainWindow::newAcquisition()
{
    // Only when the unsaved-data question lets it go on.
    if (fileCommands->askSaveChanges())
        resetAcquisition();
}

void MainWindow::resetAcquisition()
{
    // The journal of the acquisition being dropped ends before the model is cleared.
    journal->end();
    memory->forgetUnkept(false);
    // Nothing bound and the model cleared first: clearing the fields is no edit.
    current->release();
    acquisitionModel.clear();
    // The model holds the empty patient before the line is cleared, so the textChanged that
    // editPatient hears is no edit.
    acquisitionModel.setPatient(QString());
    // Only the patient is cleared; the doctor's line keeps its text.
    ui->mrLineEdit->clear();
    vorna.restartClock();
    // ui->graphTabs must follow the replacement: the keyboard order and the tab lock reach the
    // widget through it.
    ui->graphTabs = implantTabs->renewTabWidget();
    // The order named the deleted widget, so it is applied again with the new one.
    setKeyboardOrder();
    current->start();
    fileName.clear();
    // No file now, so the title carries only the program name and version.
    setWindowTitle(QStringLiteral("Vorna %1").arg(kVornaVersion));
}

void MainWindow::setAveraging(bool on)
{
    readouts->setAveraging(on);
    controls->setAveraging(on);
}

void MainWindow::showSerial(const QString &serial)
{
    ui->serialLabel->setText(tr("Kestrion SN: ") + serial);
}

void MainWindow::retranslateForm()
{
    ui->retranslateUi(this);
    panel->retranslate();
    implantTabs->relabel();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // While an acquisition runs the window refuses to close, without asking.
    if (ui->actionStartStop->isChecked()) {
        event->ignore();
        return;
    }
    // closeWithoutAsking skips the unsaved-data question; a refusal there keeps the window open.
    if (!closeWithoutAsking && !fileCommands->askSaveChanges()) {
        event->ignore();
        return;
    }
    // Past both checks: the journal finishes, the window's memory and settings are written and the
    // meter link is closed before the close is accepted.
    journal->finish();
    memory->forgetUnkept(true);
    writeSettings();
    vorna.closeLink();
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // implantTabs is null until createImplantParts, so a language change arriving before the
    // window is built is ignored.
    if (event->type() != QEvent::LanguageChange || !ui || !implantTabs)
        return;
    // The form's title is the plain program title; a file name shown in it stays.
    const QString title = windowTitle();
    retranslateForm();
    setWindowTitle(title);
    // The serial label's prefix is translated text, so it is set again with the meter's serial.
    showSerial(vorna.serialNumber());
    cueControls->retranslate();
    // QList::value gives nullptr for an index outside the list, such as -1 or the trailing tab's,
    // so then no plot is retranslated.
    if (Graph *graph = graphs().value(current->index()))
        graph->retranslate();
}
