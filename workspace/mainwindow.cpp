// The window itself: construction, and the current implant bound to the
// panel, the readouts and the meter.
#include "workspace/mainwindow.h"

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
#include "sound/cueplayer.h"
#include "sound/soundoutput.h"
#include "soundui/cuecontrols.h"
#include "summary/summaryoutput.h"
#include "windowstore/configstore.h"
#include "workspace/archiveaccess.h"
#include "workspace/currentimplant.h"
#include "workspace/curvestylemenu.h"
#include "workspace/formmemory.h"
#include "workspace/implantpanel.h"
#include "workspace/implantreadouts.h"
#include "workspace/implanttabs.h"
#include "workspace/popupescape.h"
#include "workspace/recoveryoffer.h"
#include "workspace/unsavedtitle.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <iterator>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    panel = ui->implantPanel;
    createImplantParts();
    createCommands();
    createAcquisitionControls();
    connectFormActions();
    createMeasures();
    createFormMemory();
    loadConfigSettings();
    readSettings();
    current->start();
    createJournalAndReconnector();
    createAcquisitionController();
    acquisitionController->connectWithoutProgress();
    createArchive();
    wireSurgeryReadout();
    wireSoundCues();
    rememberChanges();
    createKeyboardAndTitle();
}

MainWindow::~MainWindow()
{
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

// The names, the panel, the plot and the readouts; the colour box comes last.
void MainWindow::setKeyboardOrder()
{
    const ImplantPanel::Fields &field = panel->fields();
    QWidget *const order[] = {
        ui->drLineEdit,        ui->mrLineEdit,   field.code,     field.lot,
        field.reference,       field.tolerance,  field.sector,   field.notes,
        field.dateTime,        ui->graphTabs,    ui->ncmSpinbox, ui->maxNcmSpinbox,
        ui->averageNcmSpinbox, ui->averageButton};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (previousInFocusChain() != field.colour)
        QWidget::setTabOrder(previousInFocusChain(), field.colour);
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
    connect(ui->actionNew_implant, &QAction::triggered, implantTabs, &ImplantTabs::chooseTrailing);
}

void MainWindow::createKeyboardAndTitle()
{
    qApp->installEventFilter(new PopupEscape(this));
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
    RecoveryOffer::ask({this, &acquisitionModel, ui->drLineEdit, ui->mrLineEdit,
                        [this] {
                            addGraphTab();
                            return acquisitionModel.implants().last();
                        },
                        [this] {
                            for (Graph *graph : graphs())
                                graph->redraw();
                            setupCurrGraph(0);
                        }});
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
    statusBar()->addPermanentWidget(gainNotice);
}

void MainWindow::showNoReading()
{
    readouts->showNoReading();
    surgeryReadout->showNoReading();
    battery->showNoMeter();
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
    current = new CurrentImplant({implantTabs, panel, readouts, implantMeasures, session}, this);
    connect(ui->actionDecimals, &QAction::triggered, readouts, &ImplantReadouts::setDecimals);

    surgeryReadout = new SurgeryReadout(implantMeasures, this);
    surgeryReadout->setObjectName(QStringLiteral("surgeryReadout"));
    connect(&vorna, &Vorna::loadChanged, surgeryReadout, &SurgeryReadout::setTorque);
    surgeryReadout->bindActions(ui->actionSurgery_readout, ui->actionReadout_sound);

    auto *summary = new SummaryOutput(
        this, [this] { return SessionSummary(ui->ownerLabel->text(), acquisitionModel); });
    connect(ui->actionSummary_print, &QAction::triggered, summary, &SummaryOutput::print);
    connect(ui->actionSummary_preview, &QAction::triggered, summary, &SummaryOutput::preview);
    connect(ui->actionSummary_pdf, &QAction::triggered, summary, &SummaryOutput::exportPdf);
}

void MainWindow::wireSurgeryReadout()
{
    surgeryReadout->setSurroundings([this] {
        const auto globalRect = [](const QWidget *widget) {
            return widget->isVisible() ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())
                                       : QRect();
        };
        ReadoutPlacement::MainWindow areas;
        areas.frame = frameGeometry();
        areas.controls = globalRect(menuBar());
        for (const QToolBar *bar : findChildren<QToolBar *>())
            areas.controls |= globalRect(bar);
        areas.plot = globalRect(ui->graphTabs);
        return areas;
    });
    connect(ui->actionStartStop, &QAction::toggled, surgeryReadout, &SurgeryReadout::setAcquiring);
    connect(ui->actionPause, &QAction::toggled, surgeryReadout, &SurgeryReadout::setPaused);
}

// The sound cues follow the live samples of the shown implant, as its colours do.
void MainWindow::wireSoundCues()
{
    cueControls = new CueControls(implantMeasures, CueControls::systemOutput(), this);
    CuePlayer *cues = cueControls->player();
    connect(&vorna, &Vorna::newDatum, cues, &CuePlayer::addSample);
    connect(ui->actionStartStop, &QAction::toggled, cues, &CuePlayer::setAcquiring);
    connect(ui->actionPause, &QAction::toggled, cues, &CuePlayer::setPaused);
    QAction *mute = cueControls->muteAction();
    ui->menuAcquisition->addSeparator();
    ui->menuAcquisition->addAction(mute);
    ui->toolBar_2->addAction(mute);
    statusBar()->addPermanentWidget(cueControls->notice());
    connect(cueControls, &CueControls::stateChanged, surgeryReadout, &SurgeryReadout::showCues);
    surgeryReadout->showCues(cueControls->stateText());
}

void MainWindow::createAcquisitionControls()
{
    const ImplantPanel::Fields &field = panel->fields();
    const QList<QObject *> lockedWhileRunning{
        ui->actionConnect_Disconnect,
        field.code,
        field.lot,
        field.reference,
        field.tolerance,
        field.sector,
        ui->actionNew,
        ui->actionOpen,
        ui->actionSave,
        ui->actionPrint,
        ui->actionPrint_as_pdf,
        ui->actionPrint_preview,
        ui->menuSummary,
        ui->actionClear,
        ui->actionAbout_Vorna,
        ui->actionIndex,
        ui->actionSettings,
        ui->actionZero,
        ui->averageButton,
        ui->actionExit,
        ui->actionNew_implant,
    };
    const QList<QObject *> lockedWhileAveraging{
        ui->actionNew, ui->actionOpen, ui->actionSave,  ui->actionPrint,
        field.lot,     field.code,     field.reference, field.tolerance,
        field.sector,  field.colour,   field.notes,     ui->actionNew_implant,
    };
    controls = std::make_unique<AcquisitionControls>(
        AcquisitionControls::Actions{ui->actionConnect_Disconnect, ui->actionStartStop,
                                     ui->actionPause, ui->actionZero},
        lockedWhileRunning, lockedWhileAveraging,
        // The tab bar only, of the tabs there are now: the live curve stays
        // drawn in full colour.
        [this](bool locked) { tabLock.setLocked(ui->graphTabs, locked); });
    AcquisitionControls::markCheckedPause(ui->toolBar_2, ui->actionPause);
}

void MainWindow::createAcquisitionController()
{
    acquisitionController = std::make_unique<AcquisitionController>(this, *session, *controls,
                                                                    *reconnector, *linkNotice);
    AcquisitionController *controller = acquisitionController.get();
    connect(controller, &AcquisitionController::noReading, this, &MainWindow::showNoReading);
    connect(ui->actionConnect_Disconnect, &QAction::triggered, controller,
            &AcquisitionController::connectMeter);
    connect(ui->actionStartStop, &QAction::triggered, controller,
            &AcquisitionController::startStop);
    connect(ui->actionPause, &QAction::triggered, controller, &AcquisitionController::pause);
    connect(ui->actionZero, &QAction::triggered, &vorna, &Vorna::sendZero);
    connect(ui->actionAlways_on, &QAction::triggered, &vorna, &Vorna::setAlwaysOn);
}

void MainWindow::newAcquisition()
{
    if (fileCommands->askSaveChanges())
        resetAcquisition();
}

void MainWindow::resetAcquisition()
{
    journal->end();
    memory->forgetUnkept(false);
    // Nothing bound and the model cleared first: clearing the fields is no edit.
    current->release();
    acquisitionModel.clear();
    acquisitionModel.setPatient(QString());
    ui->mrLineEdit->clear();
    vorna.restartClock();
    ui->graphTabs = implantTabs->renewTabWidget();
    setKeyboardOrder();
    current->start();
    fileName.clear();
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
    if (ui->actionStartStop->isChecked()) {
        event->ignore();
        return;
    }
    if (!closeWithoutAsking && !fileCommands->askSaveChanges()) {
        event->ignore();
        return;
    }
    journal->finish();
    memory->forgetUnkept(true);
    writeSettings();
    vorna.closeLink();
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !ui || !implantTabs)
        return;
    // The form's title is the plain program title; a file name shown in it stays.
    const QString title = windowTitle();
    retranslateForm();
    setWindowTitle(title);
    showSerial(vorna.serialNumber());
    cueControls->retranslate();
    if (Graph *graph = graphs().value(current->index()))
        graph->retranslate();
}
