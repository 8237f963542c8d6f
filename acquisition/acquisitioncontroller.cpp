// Acquisition control. The texts are the window's own and translated in its
// context, so that a translation needs nothing new.
#include "acquisition/acquisitioncontroller.h"

#include "acquisition/acquisitionsession.h"
#include "device/reconnector.h"
#include "device/vorna.h"
#include "linkstatus/linknotice.h"
#include "measures/insertionmeasures.h"
#include "model/implant.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

AcquisitionController::AcquisitionController(QWidget *window, AcquisitionSession &session,
                                             AcquisitionControls &controls,
                                             Reconnector &reconnector, LinkNotice &notice,
                                             QObject *parent)
    : QObject(parent)
    , window(window)
    , session(session)
    , vorna(session.meter())
    , controls(controls)
    , reconnector(reconnector)
    , notice(notice)
{
    connect(&session, &AcquisitionSession::meterLost, this, &AcquisitionController::linkLost);
    connect(&session, &AcquisitionSession::meterReturned, this, &AcquisitionController::linkBack);
    connect(&session.meter(), &Vorna::portChecked, &notice, &LinkNotice::setPortFailure);
    connect(&vorna, &Vorna::loadChanged, this, &AcquisitionController::watchTorque);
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
    if (isRunning()) {
        // Paused, not ended: the samples wait for the meter or for Stop.
        vorna.setPaused(true);
        show(State::Lost);
    } else {
        show(State::Disconnected);
    }
    emit noReading();

    reconnector.linkLost();
    if (reconnector.isRetrying())
        notice.showLost();
}

// Only after a loss: the meter answers again. An acquisition it left stays
// paused until the user resumes it.
void AcquisitionController::linkBack()
{
    show(isRunning() ? State::Paused : State::Connected);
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
    // The action checked itself when triggered: not started yet.
    show(current);
    if (current != State::Connected)
        return;
    setQuestionOpen(true);
    const Implant *implant = session.implant();
    const bool complete = !implant || parametersComplete(*implant);
    if (!complete)
        tellParametersMissing();
    const bool agreed = complete && implant && (!implant->unsaved || confirmOverwrite());
    setQuestionOpen(false);
    // The meter may be lost while a question is open; linkLost() has then
    // set the disconnected look and there is nothing to start.
    if (!agreed || !vorna.isOpen() || current != State::Connected)
        return;

    session.startCurve();
    show(State::Acquiring);
    vorna.setAcquiring(true);
}

void AcquisitionController::stop()
{
    if (!isRunning()) {
        show(current);
        return;
    }
    const State before = current;
    const bool wasAcquiring = vorna.isAcquiring();
    // No samples while the question is open.
    vorna.setPaused(true);
    setQuestionOpen(true);
    const bool confirmed = confirmStop();
    setQuestionOpen(false);
    if (confirmed) {
        finishStop();
        return;
    }
    // The meter went (and maybe came back) while the question was open: the
    // acquisition stays paused until the user resumes it.
    if (current != before) {
        show(current);
        return;
    }
    if (vorna.isOpen()) {
        // What arrived meanwhile is stale, and its time is not on the axis.
        vorna.flushInput();
        if (wasAcquiring)
            vorna.setPaused(false);
    }
    show(current);
}

void AcquisitionController::stopWithoutAsking()
{
    vorna.setPaused(true);
    finishStop();
}

// Also the reset of the controls after a lost meter: the samples stay.
void AcquisitionController::finishStop()
{
    show(vorna.isOpen() ? State::Connected : State::Disconnected);
    vorna.setAcquiring(false);
}

void AcquisitionController::pause(bool paused)
{
    const bool canResume = current == State::Paused;
    if (!isRunning() || (!paused && !canResume)) {
        show(current);
        return;
    }
    vorna.setPaused(paused);
    show(paused ? State::Paused : State::Acquiring);
}

void AcquisitionController::show(State state)
{
    const bool changed = state != current;
    current = state;
    controls.apply(state);
    showPause();
    if (changed)
        emit stateChanged(state);
}

void AcquisitionController::setQuestionOpen(bool open)
{
    questionOpen = open;
    controls.setQuestionOpen(open);
    showPause();
}

// Paused for whatever reason, told to whoever listens (the surgery readout).
// The strip and the status bar tell a pause that outlasts a question: the
// stop question says it itself, and the controls show it meanwhile; a strip
// coming and going with it would only move the plot under the user's hand.
void AcquisitionController::showPause()
{
    const bool paused = AcquisitionControls::isPaused(current) || (questionOpen && isRunning());
    notice.setPaused(AcquisitionControls::isPaused(current));
    if (paused == pausedShown)
        return;
    pausedShown = paused;
    if (!paused && torqueWarned) {
        torqueWarned = false;
        emit torqueNotRecorded(false);
    }
    emit pausedChanged(paused);
}

// An insertion made while paused would otherwise show live and leave nothing.
void AcquisitionController::watchTorque(double ncm)
{
    if (!pausedShown || torqueWarned || ncm < InsertionMeasures::idleThreshold)
        return;
    torqueWarned = true;
    notice.warnTorqueNotRecorded();
    emit torqueNotRecorded(true);
}

bool AcquisitionController::parametersComplete(const Implant &implant)
{
    return !implant.code.isEmpty() && !implant.lot.isEmpty() && !implant.sector.isEmpty();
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
