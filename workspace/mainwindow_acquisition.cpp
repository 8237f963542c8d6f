// Acquisition control, wired: which controls each acquisition state allows,
// and the AcquisitionController on the actions that drive the meter.
#include "workspace/mainwindow.h"

#include "acquisition/acquisitioncontroller.h"
#include "acquisition/acquisitioncontrols.h"
#include "ui_mainwindow.h"
#include "workspace/colorcombobox.h"

// The two lists are handed to AcquisitionControls, by their names the objects locked while an
// acquisition runs and those locked while averaging; the lambda lets it lock the graph tab bar
// too.
void MainWindow::createAcquisitionControls()
{
    const QList<QObject *> lockedWhileRunning{
        ui->actionConnect_Disconnect,
        ui->codeComboBox,
        ui->lotComboBox,
        ui->limitSpinbox,
        ui->toleranceSpinbox,
        ui->sectorComboBox,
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
    // This list differs from the running one: it holds colorBox and notesTextEdit, which stay
    // usable while running, and leaves out actionZero, averageButton, Exit and the help and
    // settings actions.
    const QList<QObject *> lockedWhileAveraging{
        ui->actionNew,      ui->actionOpen,   ui->actionSave,    ui->actionPrint,
        ui->lotComboBox,    ui->codeComboBox, ui->limitSpinbox,  ui->toleranceSpinbox,
        ui->sectorComboBox, colorBox,         ui->notesTextEdit, ui->actionNew_implant,
    };
    // controls must exist before createAcquisitionController runs, since that dereferences it and
    // a null pointer there would crash.
    controls = std::make_unique<AcquisitionControls>(
        AcquisitionControls::Actions{ui->actionConnect_Disconnect, ui->actionStartStop,
                                     ui->actionPause, ui->actionZero},
        lockedWhileRunning, lockedWhileAveraging,
        // The tab bar only, of the tabs there are now: the live curve stays
        // drawn in full colour.
        [this](bool locked) { tabLock.setLocked(ui->graphTabs, locked); });
    AcquisitionControls::markCheckedPause(ui->toolBar_2, ui->actionPause);
}

// implantTabs, controls, reconnector and linkNotice are all dereferenced here, so each must
// already have been created.
void MainWindow::createAcquisitionController()
{
    // Only the code, lot, sector and date widgets reach the controller; the other fields of the
    // form are not passed.
    AcquisitionController::Fields fields;
    fields.code = ui->codeComboBox;
    fields.lot = ui->lotComboBox;
    fields.sector = ui->sectorComboBox;
    fields.dateTime = ui->dateTimeEdit;
    acquisitionController = std::make_unique<AcquisitionController>(
        this, vorna, *implantTabs, *controls, fields, *reconnector, *linkNotice);
    // The unique_ptr keeps ownership; the raw pointer serves only as the receiver in connect.
    AcquisitionController *controller = acquisitionController.get();
    connect(controller, &AcquisitionController::noReading, this, &MainWindow::showNoReading);
    connect(ui->actionConnect_Disconnect, &QAction::triggered, controller,
            &AcquisitionController::connectMeter);
    connect(ui->actionStartStop, &QAction::triggered, controller,
            &AcquisitionController::startStop);
    connect(ui->actionPause, &QAction::triggered, controller, &AcquisitionController::pause);
    // Zero and Always on go straight to the meter and bypass the controller; Connect, Start/Stop
    // and Pause go through it.
    connect(ui->actionZero, &QAction::triggered, &vorna, &Vorna::sendZero);
    connect(ui->actionAlways_on, &QAction::triggered, &vorna, &Vorna::setAlwaysOn);
}
