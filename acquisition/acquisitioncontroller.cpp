// Acquisition control. The texts are the window's own and translated in its
// context, so that a translation needs nothing new.
#include "acquisition/acquisitioncontroller.h"

#include "device/reconnector.h"
#include "device/vorna.h"
#include "graph/graph.h"
#include "linkstatus/linknotice.h"
#include "model/implant.h"
#include "workspace/implanttabs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QMessageBox>
#include <QWidget>

AcquisitionController::AcquisitionController(QWidget *window, Vorna &vorna, ImplantTabs &tabs,
                                             AcquisitionControls &controls, const Fields &fields,
                                             Reconnector &reconnector, LinkNotice &notice,
                                             QObject *parent)
    : QObject(parent)
    , window(window)
    , vorna(vorna)
    , tabs(tabs)
    , controls(controls)
    , fields(fields)
    , reconnector(reconnector)
    , notice(notice)
{
    connect(&vorna, &Vorna::warnNotConnected, this, &AcquisitionController::linkLost);
    connect(&reconnector, &Reconnector::reconnected, this, &AcquisitionController::linkBack);
}

void AcquisitionController::connectMeter(bool on)
{
    switchLink(on, true);
}

void AcquisitionController::connectWithoutProgress()
{
    switchLink(true, false);
}

void AcquisitionController::switchLink(bool on, bool showProgress)
{
    reconnector.setWanted(on);
    // The user acts: the notice no longer holds.
    notice.clear();
    if (!on)
        emit noReading();
    window->setEnabled(false);
    window->repaint();

    const QString action =
        on ? QCoreApplication::translate("MainWindow", "Connessione a Vorna in corso...")
           : QCoreApplication::translate("MainWindow", "Disconnessione da Vorna in corso...");
    QMessageBox progress(QMessageBox::Information,
                         QCoreApplication::translate("MainWindow", "Connessione"),
                         action + QLatin1Char('\n') +
                             QCoreApplication::translate("MainWindow", "Attendere, prego..."),
                         QMessageBox::NoButton, window);
    // Without this the box adds an Ok button of its own when shown.
    progress.setStandardButtons(QMessageBox::NoButton);
    if (showProgress) {
        progress.setModal(false);
        progress.show();
        progress.repaint();
    }

    bool connected = false;
    if (on) {
        connected = vorna.openLink(true);
        if (!connected)
            linkLost();
    } else {
        vorna.openLink(false);
    }
    show(connected ? State::Connected : State::Disconnected);

    if (showProgress)
        progress.close();
    window->setEnabled(true);
}

void AcquisitionController::linkLost()
{
    vorna.openLink(false);
    stopWithoutAsking();
    show(State::Disconnected);
    emit noReading();

    reconnector.linkLost();
    if (reconnector.isRetrying())
        notice.showLost();
}

// Only after a loss: the meter answers again where nothing was running.
void AcquisitionController::linkBack()
{
    show(State::Connected);
    notice.showReconnected();
}

void AcquisitionController::startStop(bool start)
{
    if (start)
        this->start();
    else
        stop();
}

void AcquisitionController::start()
{
    if (!parametersComplete()) {
        tellParametersMissing();
        show(current);
        return;
    }
    Graph *graph = tabs.bound();
    // The meter may be lost while the question is open; linkLost() has then
    // set the disconnected look and there is nothing to start.
    if (!graph || (graph->implant()->unsaved && !confirmOverwrite()) || !vorna.isOpen()) {
        show(current);
        return;
    }

    graph->implant()->clearData();
    graph->redraw();
    vorna.flushInput();
    fields.dateTime->setDateTime(QDateTime::currentDateTime());
    graph->implant()->dateTime = fields.dateTime->dateTime();
    show(State::Acquiring);
    vorna.setAcquiring(true);
}

void AcquisitionController::stop()
{
    const bool wasAcquiring = vorna.isAcquiring();
    const bool wasOpen = vorna.isOpen();
    // No samples while the question is open.
    vorna.setPaused(true);
    const bool confirmed = confirmStop();
    // A meter lost while the question was open has been handled already:
    // linkLost() stopped the acquisition and set the disconnected look.
    if (wasOpen && !vorna.isOpen())
        return;
    if (!confirmed) {
        // What arrived meanwhile is stale, and its time is not on the axis.
        vorna.flushInput();
        if (wasAcquiring)
            vorna.setPaused(false);
        show(current);
        return;
    }
    finishStop();
}

void AcquisitionController::stopWithoutAsking()
{
    vorna.setPaused(true);
    finishStop();
}

// Also the reset of the controls after a lost meter, acquisition or not.
void AcquisitionController::finishStop()
{
    show(vorna.isOpen() ? State::Connected : State::Disconnected);
    vorna.setAcquiring(false);
}

void AcquisitionController::pause(bool paused)
{
    vorna.setPaused(paused);
    show(paused ? State::Paused : State::Acquiring);
}

void AcquisitionController::show(State state)
{
    current = state;
    controls.apply(state);
}

bool AcquisitionController::parametersComplete() const
{
    return !fields.code->currentText().isEmpty() && !fields.lot->currentText().isEmpty() &&
           !fields.sector->currentText().isEmpty();
}

void AcquisitionController::tellParametersMissing()
{
    QMessageBox::information(
        window, QCoreApplication::translate("MainWindow", "Dati mancanti"),
        QCoreApplication::translate(
            "MainWindow",
            "Controllare di aver inserito codice prodotto, lotto e settore anatomico!"),
        QMessageBox::Ok);
}

bool AcquisitionController::confirmStop()
{
    return QMessageBox::question(
               nullptr, QCoreApplication::translate("MainWindow", "Richiesta di stop"),
               QCoreApplication::translate(
                   "MainWindow", "Acquisizione sospesa.\nVuoi veramente fermare l'acquisizione?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool AcquisitionController::confirmOverwrite()
{
    return QMessageBox::warning(window, QCoreApplication::translate("MainWindow", "Attenzione!"),
                                QCoreApplication::translate(
                                    "MainWindow", "L'impianto corrente contiene dati. Continuando, "
                                                  "verranno cancellati.\nContinuare comunque?"),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
