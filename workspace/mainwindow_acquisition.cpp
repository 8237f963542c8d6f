// Acquisition control: connecting the meter, start, pause, stop and zero, and
// which controls are usable in each state.
#include "workspace/mainwindow.h"

#include <QDateTime>
#include <QMessageBox>

#include "device/reconnector.h"
#include "linkstatus/linknotice.h"

#include "graph/graph.h"
#include "model/implant.h"
#include "ui_mainwindow.h"
#include "workspace/acquisitioncontrols.h"
#include "workspace/colorcombobox.h"

void MainWindow::connectVorna(bool on)
{
    reconnector->setWanted(on);
    // The user acts: the notice no longer holds.
    linkNotice->clear();
    if (!on)
        showNoReading();
    setEnabled(false);
    repaint();

    const QString action =
        on ? tr("Connessione a Vorna in corso...") : tr("Disconnessione da Vorna in corso...");
    QMessageBox progress(QMessageBox::Information, tr("Connessione"),
                         action + QLatin1Char('\n') + tr("Attendere, prego..."),
                         QMessageBox::NoButton, this);
    // Without this the box adds an Ok button of its own when shown.
    progress.setStandardButtons(QMessageBox::NoButton);
    const bool showProgress = !quiet;
    if (showProgress) {
        progress.setModal(false);
        progress.show();
        progress.repaint();
    }

    bool connected = false;
    if (on) {
        connected = vorna.openLink(true);
        if (!connected)
            connectionExpected();
    } else {
        vorna.openLink(false);
    }

    controls->apply(connected ? AcquisitionControls::State::Connected
                              : AcquisitionControls::State::Disconnected);

    if (showProgress)
        progress.close();
    setEnabled(true);
}

// The meter cannot be reached or has gone silent. Told in the window, never
// asked: this runs inside the meter's poll, and the port is tried again from
// now on, whatever else is on screen.
void MainWindow::connectionExpected()
{
    vorna.openLink(false);

    // Restore rather than clear: the constructor may already be quiet.
    const bool wasQuiet = quiet;
    quiet = true;
    startStop(false);
    quiet = wasQuiet;

    controls->apply(AcquisitionControls::State::Disconnected);
    showNoReading();

    reconnector->linkLost();
    if (reconnector->isRetrying())
        linkNotice->showLost();
}

void MainWindow::startStop(bool start)
{
    Graph *graph = graphs().value(currIndex);

    if (start) {
        const QString code = ui->codeComboBox->currentText();
        const QString lot = ui->lotComboBox->currentText();
        const QString sector = ui->sectorComboBox->currentText();
        if (code.isEmpty() || lot.isEmpty() || sector.isEmpty()) {
            QMessageBox::information(
                this, tr("Dati mancanti"),
                tr("Controllare di aver inserito codice prodotto, lotto e settore anatomico!"),
                QMessageBox::Ok);
            controls->apply(controls->state());
            return;
        }
        // The meter may be lost while the question is open; its handler has
        // then reset the controls and there is nothing to start.
        if (!graph || (graph->implant()->unsaved && !confirmOverwrite()) || !vorna.isOpen()) {
            controls->apply(controls->state());
            return;
        }

        graph->implant()->clearData();
        graph->redraw();
        vorna.flushInput();
        ui->dateTimeEdit->setDateTime(QDateTime::currentDateTime());
        graph->implant()->dateTime = ui->dateTimeEdit->dateTime();
        controls->apply(AcquisitionControls::State::Acquiring);
        vorna.setAcquiring(true);
        return;
    }

    const bool wasAcquiring = vorna.isAcquiring();
    const bool wasOpen = vorna.isOpen();
    vorna.setPaused(true);
    const bool confirmed = confirmStop();
    // A meter lost while the question was open has been handled already:
    // that handler stopped the acquisition and set the disconnected look.
    if (wasOpen && !vorna.isOpen())
        return;
    if (!confirmed) {
        vorna.flushInput();
        if (wasAcquiring)
            vorna.setPaused(false);
        controls->apply(controls->state());
        return;
    }

    controls->apply(vorna.isOpen() ? AcquisitionControls::State::Connected
                                   : AcquisitionControls::State::Disconnected);
    vorna.setAcquiring(false);
}

void MainWindow::pause(bool val)
{
    vorna.setPaused(val);
    controls->apply(val ? AcquisitionControls::State::Paused
                        : AcquisitionControls::State::Acquiring);
}

void MainWindow::zero()
{
    vorna.sendZero();
}

void MainWindow::setAlwaysOn(bool on)
{
    vorna.setAlwaysOn(on);
}

void MainWindow::enableControls(bool enable)
{
    controls->enableRunningControls(enable);
}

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
    };
    const QList<QObject *> lockedWhileAveraging{
        ui->actionNew,      ui->actionOpen,   ui->actionSave,    ui->actionPrint,
        ui->lotComboBox,    ui->codeComboBox, ui->limitSpinbox,  ui->toleranceSpinbox,
        ui->sectorComboBox, colorBox,         ui->notesTextEdit,
    };
    controls = std::make_unique<AcquisitionControls>(
        AcquisitionControls::Actions{ui->actionConnect_Disconnect, ui->actionStartStop,
                                     ui->actionPause, ui->actionZero},
        lockedWhileRunning, lockedWhileAveraging,
        // The tab bar only, of the tabs there are now: the live curve stays
        // drawn in full colour.
        [this](bool locked) { tabLock.setLocked(ui->graphTabs, locked); });
}

bool MainWindow::confirmStop()
{
    if (quiet)
        return true;
    return QMessageBox::question(
               nullptr, tr("Richiesta di stop"),
               tr("Acquisizione sospesa.\nVuoi veramente fermare l'acquisizione?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MainWindow::confirmOverwrite()
{
    if (quiet)
        return true;
    return QMessageBox::warning(this, tr("Attenzione!"),
                                tr("L'impianto corrente contiene dati. Continuando, verranno "
                                   "cancellati.\nContinuare comunque?"),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
