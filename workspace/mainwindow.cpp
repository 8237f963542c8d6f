// The window itself: construction, and the current implant shown in the
// panel and bound (ImplantTabs) to it and to the meter's sample stream.
#include "workspace/mainwindow.h"

#include "acquisition/acquisitioncontroller.h"
#include "acquisition/acquisitioncontrols.h"
#include "app/languagecommands.h"
#include "app/version.h"
#include "archive/archiveservice.h"
#include "archive/archivewindow.h"
#include "device/reconnector.h"
#include "files/filecommands.h"
#include "graph/graph.h"
#include "journal/acquisitionjournal.h"
#include "journal/journalrecovery.h"
#include "linkstatus/batteryreadout.h"
#include "linkstatus/gainnotice.h"
#include "linkstatus/linknotice.h"
#include "measures/implantmeasures.h"
#include "measures/measuresarea.h"
#include "measures/surgeryreadout.h"
#include "model/implant.h"
#include "report/reportcommands.h"
#include "settings/settingscommands.h"
#include "sound/cuecontrols.h"
#include "sound/cueplayer.h"
#include "sound/soundoutput.h"
#include "store/configstore.h"
#include "summary/summaryoutput.h"
#include "workspace/colorcombobox.h"
#include "workspace/implanttabs.h"
#include "workspace/popupescape.h"
#include "workspace/unsavedtitle.h"

#include "ui_mainwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <qwt_plot.h>

namespace {

// Characters the code and lot boxes show.
constexpr int kCodeAndLotLength = 14;

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    createColorBox();
    createImplantTabs();
    createCommands();
    fitCodeAndLotBoxes();
    createAcquisitionControls();
    createActionGroups();
    makePermanentConnections();
    createMeasures();
    codeEntryTyped = -1;
    lotEntryTyped = -1;
    closeWithoutAsking = false;
    loadConfigSettings();
    readSettings();
    initGraphTabs();
    createJournalAndReconnector();
    createAcquisitionController();
    acquisitionController->connectWithoutProgress();
    createArchive();
    wireSurgeryReadout();
    wireSoundCues();
    rememberChanges();
    createKeyboardAndTitle();
}

void MainWindow::createKeyboardAndTitle()
{
    qApp->installEventFilter(new PopupEscape(this));
    new UnsavedTitle(this, acquisitionModel, this);
    connect(ui->actionNew_implant, &QAction::triggered, this, &MainWindow::appendImplantTab);
}

// While the tab bar is locked (acquiring, averaging) no implant is added.
void MainWindow::appendImplantTab()
{
    QTabWidget *tabs = ui->graphTabs;
    if (tabs->count() > 0 && tabs->tabBar()->isEnabled())
        tabs->setCurrentIndex(tabs->count() - 1);
}

void MainWindow::createArchive()
{
    archive = new ArchiveService({}, this);
    connect(archive, &ArchiveService::unreachable, this, &MainWindow::tellArchiveUnreachable);
    connect(this, &MainWindow::acquisitionSaved, archive, &ArchiveService::indexSaved);
    connect(ui->actionArchive, &QAction::triggered, this, &MainWindow::showArchive);
    // After the window is up: a server that does not answer must not delay it.
    QTimer::singleShot(0, archive, &ArchiveService::start);
}

void MainWindow::showArchive()
{
    if (!archiveWindow) {
        archiveWindow = new ArchiveWindow(archive, this);
        connect(archiveWindow, &ArchiveWindow::openRequested, this, &MainWindow::openFromArchive);
    }
    archiveWindow->show();
    archiveWindow->raise();
    archiveWindow->activateWindow();
}

// Not modal: the notice must not stop an acquisition or a save.
void MainWindow::tellArchiveUnreachable(const QString &reason)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Archivio"),
                                tr("L'archivio non è raggiungibile. Le acquisizioni vengono "
                                   "salvate normalmente e saranno archiviate quando l'archivio "
                                   "sarà di nuovo disponibile.") +
                                    QLatin1Char('\n') + reason,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void MainWindow::offerRecovery()
{
    JournalRecovery recovery;
    if (!recovery.findAbandoned())
        return;
    const bool recover = QMessageBox::question(this, JournalRecovery::title(), recovery.question(),
                                               QMessageBox::Yes | QMessageBox::No,
                                               QMessageBox::Yes) == QMessageBox::Yes;
    if (recover) {
        const JournalSession &session = recovery.session();
        // The model first, so that the fields showing it are no edit; the
        // restored implants are unsaved all the same.
        acquisitionModel.setDoctor(session.doctor);
        acquisitionModel.setPatient(session.patient);
        ui->drLineEdit->setText(session.doctor);
        ui->mrLineEdit->setText(session.patient);
        JournalRecovery::restore(session, acquisitionModel.implants().last(), [this] {
            addGraphTab();
            return acquisitionModel.implants().last();
        });
        for (Graph *graph : qAsConst(implantTabs->graphs()))
            graph->redraw();
        setupCurrGraph(0);
    }
    recovery.setAside();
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
    reconnector = new Reconnector(vorna, this);
}

// Until the meter's next frame: no number, so that a stale torque is never read.
void MainWindow::showNoReading()
{
    ui->ncmSpinbox->setValue(ui->ncmSpinbox->minimum());
    surgeryReadout->showNoReading();
    battery->showNoMeter();
}

void MainWindow::reopenSurgeryReadout()
{
    surgeryReadout->restoreShown();
}

MainWindow::~MainWindow()
{
    implantTabs->clear();
    acquisitionModel.clear();
    delete ui;
}

void MainWindow::createColorBox()
{
    colorBox = new ColorComboBox;
    colorBox->setStandardColors();
    colorBox->setColorDialogEnabled(true);
    // As wide as the longest colour name, in either language.
    colorBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    colorBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->horizontalLayout_4->addWidget(colorBox);
}

// Codes and lots such as "L2026-0871-AB" read whole: room for 14 digits
// beside the box's frame and arrow, in the box's own font.
void MainWindow::fitCodeAndLotBoxes()
{
    for (QComboBox *box : {ui->codeComboBox, ui->lotComboBox}) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        const QSize text(box->fontMetrics().horizontalAdvance(QString(kCodeAndLotLength, '0')),
                         box->fontMetrics().height());
        box->setFixedWidth(
            box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width());
    }
}

void MainWindow::createActionGroups()
{
    auto *styleGroup = new QActionGroup(this);
    for (QAction *action : {ui->actionLine, ui->actionDot, ui->actionDotted_line, ui->actionArea})
        styleGroup->addAction(action);
    auto *thicknessGroup = new QActionGroup(this);
    for (QAction *action : {ui->action1, ui->action2, ui->action3})
        thicknessGroup->addAction(action);
}

void MainWindow::makePermanentConnections()
{
    // A spin box repaints on every value it is given, even the one it shows,
    // and the meter's readings come up to fifty times a second.
    connect(&vorna, &Vorna::loadChanged, ui->ncmSpinbox, [box = ui->ncmSpinbox](double value) {
        if (QString::number(value, 'f', box->decimals()).toDouble() != box->value())
            box->setValue(value);
    });
    battery = new BatteryReadout(ui->progressBar, this);
    connect(&vorna, &Vorna::battChanged, battery, &BatteryReadout::showLevel);
    connect(ui->limitSpinbox, qOverload<double>(&QDoubleSpinBox::valueChanged), &vorna,
            &Vorna::setPoint);
    // Any change the model does not hold yet is the user's edit.
    connect(ui->drLineEdit, &QLineEdit::textChanged, &acquisitionModel, &Acquisition::editDoctor);
    connect(ui->mrLineEdit, &QLineEdit::textChanged, &acquisitionModel, &Acquisition::editPatient);
    connect(ui->notesTextEdit, &QPlainTextEdit::textChanged, this, &MainWindow::setNotes);
}

void MainWindow::createMeasures()
{
    implantMeasures = new ImplantMeasures(this);
    auto *area = new MeasuresArea(implantMeasures);
    area->setObjectName(QStringLiteral("measuresArea"));
    ui->verticalLayout_5->insertWidget(1, area);

    surgeryReadout = new SurgeryReadout(implantMeasures, this);
    surgeryReadout->setObjectName(QStringLiteral("surgeryReadout"));
    connect(&vorna, &Vorna::loadChanged, surgeryReadout, &SurgeryReadout::setTorque);
    surgeryReadout->bindActions(ui->actionSurgery_readout, ui->actionReadout_sound);
    // The live torque box shows this at its minimum, which no reading reaches.
    ui->ncmSpinbox->setSpecialValueText(SurgeryReadout::noReadingText());
    ui->ncmSpinbox->setValue(ui->ncmSpinbox->minimum());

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

void MainWindow::createImplantTabs()
{
    ImplantTabs::Fields fields;
    fields.code = ui->codeComboBox;
    fields.lot = ui->lotComboBox;
    fields.sector = ui->sectorComboBox;
    fields.reference = ui->limitSpinbox;
    fields.tolerance = ui->toleranceSpinbox;
    fields.peak = ui->maxNcmSpinbox;
    fields.colour = colorBox;
    implantTabs = new ImplantTabs(acquisitionModel, vorna, fields, this);
    implantTabs->setTabWidget(ui->graphTabs);
    connect(implantTabs, &ImplantTabs::codeEdited, this, &MainWindow::storeCodeInList);
    connect(implantTabs, &ImplantTabs::lotEdited, this, &MainWindow::storeLotInList);
}

const QList<Graph *> &MainWindow::graphs() const
{
    return implantTabs->graphs();
}

void MainWindow::addGraphTab()
{
    implantTabs->add(curvePen, curveBrush);
}

void MainWindow::initGraphTabs()
{
    currIndex = 0;
    addGraphTab();
    addGraphTab();
    setupCurrGraph(0);
}

void MainWindow::setupCurrGraph(int index)
{
    const QList<Graph *> &graphList = implantTabs->graphs();
    if (graphList.isEmpty())
        return;
    if (index + 1 == ui->graphTabs->count())
        addGraphTab();
    if (index < 0 || index >= graphList.size())
        return;
    implantTabs->unbind();
    currIndex = index;
    codeEntryTyped = -1;
    lotEntryTyped = -1;
    Graph *graph = graphList.at(index);
    showGraphInPanel(graph);
    implantTabs->bind(graph);
    implantMeasures->setImplant(graph->implant());
}

void MainWindow::showGraphInPanel(Graph *graph)
{
    const Implant *implant = graph->implant();
    selectOrAppend(ui->codeComboBox, implant->code);
    selectOrAppend(ui->lotComboBox, implant->lot);
    selectOrAppend(ui->sectorComboBox, implant->sector);
    ui->limitSpinbox->setValue(implant->reference);
    ui->toleranceSpinbox->setValue(implant->tolerance);
    ui->dateTimeEdit->setDateTime(implant->dateTime);
    ui->maxNcmSpinbox->setValue(implant->peak);
    ui->averageNcmSpinbox->setValue(implant->pickedAverage());
    ui->notesTextEdit->setPlainText(implant->notes);
    colorBox->setCurrentColor(QColor::fromRgba(implant->color));
    graph->redraw();
}

void MainWindow::selectOrAppend(QComboBox *box, const QString &text)
{
    if (text.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void MainWindow::on_graphTabs_tabCloseRequested(int index)
{
    QTabWidget *tabs = ui->graphTabs;
    const int trailing = tabs->count() - 1;
    if (index < 0 || index >= trailing || tabs->count() == 2)
        return;
    if (implantTabs->graphs().at(index)->implant()->holdsUnsavedData() && !confirmDiscardImplant())
        return;

    const int nextCurrent = ImplantTabs::currentAfterClosing(index, implantTabs->boundIndex());
    {
        // The tab widget must not report the intermediate current tabs: the
        // binding is redone once, below, on a consistent implant list.
        const QSignalBlocker blocker(tabs);
        implantTabs->remove(index);
        tabs->setCurrentIndex(nextCurrent);
    }
    setupCurrGraph(nextCurrent);
}

bool MainWindow::confirmDiscardImplant()
{
    // No by default: a hurried Enter keeps the data.
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Attenzione!"),
                             tr("L'impianto selezionato contiene dei dati non salvati.\n"
                                "Lo si vuole eliminare comunque?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void MainWindow::newAcquisition()
{
    if (askSaveChanges())
        resetAcquisition();
}

void MainWindow::resetAcquisition()
{
    journal->end();
    forgetUnkeptEntries(false);
    // Nothing bound and the model cleared first: clearing the fields is no edit.
    implantTabs->clear();
    acquisitionModel.clear();
    acquisitionModel.setPatient(QString());
    ui->mrLineEdit->clear();
    ui->notesTextEdit->clear();
    ui->maxNcmSpinbox->setValue(0.0);
    ui->averageNcmSpinbox->setValue(0.0);
    vorna.restartClock();
    replaceTabWidget();
    initGraphTabs();
    fileName.clear();
    setWindowTitle(QStringLiteral("Vorna %1").arg(kVornaVersion));
}

void MainWindow::replaceTabWidget()
{
    QTabWidget *old = ui->graphTabs;
    // String-based, like the form's own connections, so that both kinds go.
    disconnect(old, SIGNAL(currentChanged(int)), this, SLOT(setupCurrGraph(int)));
    disconnect(old, SIGNAL(tabCloseRequested(int)), this,
               SLOT(on_graphTabs_tabCloseRequested(int)));
    ui->tabsContainer->removeWidget(old);
    delete old;

    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("graphTabs"));
    tabs->setDocumentMode(true);
    tabs->setTabsClosable(true);
    tabs->setUsesScrollButtons(true);
    ui->graphTabs = tabs;
    implantTabs->setTabWidget(tabs);
    ui->tabsContainer->addWidget(tabs);
    connect(tabs, SIGNAL(currentChanged(int)), this, SLOT(setupCurrGraph(int)));
    connect(tabs, SIGNAL(tabCloseRequested(int)), this, SLOT(on_graphTabs_tabCloseRequested(int)));
    QWidget::setTabOrder(ui->dateTimeEdit, tabs);
    QWidget::setTabOrder(tabs, ui->ncmSpinbox);
}

void MainWindow::clear()
{
    // Cancel by default: Del and a hurried Enter must not erase every curve.
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Cancellazione dati"),
        tr("Cliccando \"Ok\" verranno cancellati tutti i dati di tutti i grafici.\n"
           "Si vuol continuare comunque?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    vorna.restartClock();
    for (Implant *implant : acquisitionModel.implants())
        implant->clearData();
    if (Graph *bound = implantTabs->bound())
        bound->redraw();
}

void MainWindow::setNotes()
{
    if (Graph *bound = implantTabs->bound())
        bound->implant()->setNotes(ui->notesTextEdit->toPlainText());
}

void MainWindow::showSerial(QString serial)
{
    ui->serialLabel->setText(tr("Kestrion SN: ") + serial);
}

void MainWindow::retranslateForm()
{
    // The form's retranslation may rebuild the sector list; the selection, and
    // with it the bound implant's sector, must stay as it was.
    const int sector = ui->sectorComboBox->currentIndex();
    {
        const QSignalBlocker blocker(ui->sectorComboBox);
        ui->retranslateUi(this);
        ui->sectorComboBox->setCurrentIndex(sector);
    }
    implantTabs->relabel();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (ui->actionStartStop->isChecked()) {
        event->ignore();
        return;
    }
    if (!closeWithoutAsking && !askSaveChanges()) {
        event->ignore();
        return;
    }
    journal->finish();
    forgetUnkeptEntries(true);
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
    if (Graph *graph = graphs().value(currIndex))
        graph->retranslate();
}
