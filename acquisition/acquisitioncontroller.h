#ifndef VORNA_ACQUISITION_ACQUISITIONCONTROLLER_H
#define VORNA_ACQUISITION_ACQUISITIONCONTROLLER_H

#include "acquisition/acquisitioncontrols.h"

#include <QObject>

class AcquisitionSession;
class Implant;
class LinkNotice;
class QWidget;
class Reconnector;
class Vorna;

// Drives the meter and the acquisition of the session's bound implant:
// connecting and disconnecting, start, pause, stop and zero, and a meter that
// is lost. It owns the acquisition state (Disconnected, Connected, Acquiring,
// Paused, Lost) and shows it through the window's controls and the notice.
//
// A meter lost while an acquisition runs pauses it (Lost): the samples stay,
// and once the meter is back (Paused) Resume carries on the same curve, the
// time away left off the time axis as for any pause; Stop ends it at any
// time. Nothing is erased unless the user chooses to.
//
// Questions and progress are asked for by the call, never by a flag: stop()
// asks before it stops, stopWithoutAsking() does not; connectMeter() shows a
// progress message, connectWithoutProgress() (the start-up) does not. While a
// question is open the controls show that nothing can be started, paused or
// stopped, and the stop question shows the acquisition paused, as it is.
class AcquisitionController : public QObject
{
    Q_OBJECT

public:
    using State = AcquisitionControls::State;

    // window: parent of the questions and of the progress message, disabled
    // while the port is handled. The session joins the meter and the implant
    // a start clears: code, lot and sector are read from that implant.
    AcquisitionController(QWidget *window, AcquisitionSession &session,
                          AcquisitionControls &controls, Reconnector &reconnector,
                          LinkNotice &notice, QObject *parent = nullptr);

    State state() const { return current; }
    // An acquisition runs, paused or not, with the meter or waiting for it.
    bool isRunning() const { return AcquisitionControls::isRunning(current); }
    // No samples are taken, yet the acquisition goes on: paused, lost, or
    // the stop question is open.
    bool isPaused() const { return pausedShown; }

public slots:
    // The user connects (true) or disconnects (false), with a progress message.
    void connectMeter(bool on);
    // The first connection, before the window is on screen: no progress message.
    void connectWithoutProgress();
    // Start (true) or stop after asking (false), as the Start/Stop action is toggled.
    void startStop(bool start);
    void start();
    // Asks first; the acquisition goes on (or stays paused) when the answer is No.
    void stop();
    // Stops at once, without a question.
    void stopWithoutAsking();
    // Pause (true) or resume (false); resuming needs the meter.
    void pause(bool paused);
    // The meter cannot be reached or has gone silent. Told in the window, never
    // asked: this runs inside the meter's poll, and the port is tried again
    // from now on, whatever else is on screen. A running acquisition pauses.
    void linkLost();

signals:
    // The current torque is no longer known (until the meter's next frame).
    void noReading();
    void stateChanged(AcquisitionController::State state);
    // The acquisition takes no samples for now, or takes them again (or has ended).
    void pausedChanged(bool paused);
    // True: torque at or above the idle threshold while paused, which is not
    // recorded; told once per pause. False when that pause ends.
    void torqueNotRecorded(bool notRecorded);

private:
    void switchLink(bool on, bool showProgress);
    void finishStop();
    void show(State state);
    void setQuestionOpen(bool open);
    void showPause();
    void watchTorque(double ncm);
    void linkBack();
    static bool parametersComplete(const Implant &implant);
    void tellParametersMissing();
    bool confirmStop();
    bool confirmOverwrite();

    QWidget *window;
    AcquisitionSession &session;
    Vorna &vorna;
    AcquisitionControls &controls;
    Reconnector &reconnector;
    LinkNotice &notice;
    State current = State::Disconnected;
    bool questionOpen = false;
    bool pausedShown = false;
    bool torqueWarned = false;
};

#endif
