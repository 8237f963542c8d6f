#ifndef VORNA_ACQUISITION_ACQUISITIONCONTROLLER_H
#define VORNA_ACQUISITION_ACQUISITIONCONTROLLER_H

#include "acquisition/acquisitioncontrols.h"

#include <QObject>

class ImplantTabs;
class LinkNotice;
class QComboBox;
class QDateTimeEdit;
class QWidget;
class Reconnector;
class Vorna;

// Drives the meter and the acquisition of the bound implant's curve:
// connecting and disconnecting, start, pause, stop and zero, and a meter that
// is lost. It owns the acquisition state (Disconnected, Connected, Acquiring,
// Paused) and shows it through the window's controls.
//
// Questions and progress are asked for by the call, never by a flag: stop()
// asks before it stops, stopWithoutAsking() does not; connectMeter() shows a
// progress message, connectWithoutProgress() (the start-up) does not.
class AcquisitionController : public QObject
{
    Q_OBJECT

public:
    using State = AcquisitionControls::State;

    // The panel's fields a start reads (code, lot, sector) and stamps (the
    // date and time).
    struct Fields
    {
        QComboBox *code = nullptr;
        QComboBox *lot = nullptr;
        QComboBox *sector = nullptr;
        QDateTimeEdit *dateTime = nullptr;
    };

    // window: parent of the questions and of the progress message, disabled
    // while the port is handled.
    AcquisitionController(QWidget *window, Vorna &vorna, ImplantTabs &tabs,
                          AcquisitionControls &controls, const Fields &fields,
                          Reconnector &reconnector, LinkNotice &notice, QObject *parent = nullptr);

    State state() const { return current; }
    // An acquisition runs, paused or not.
    bool isRunning() const { return current == State::Acquiring || current == State::Paused; }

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
    void pause(bool paused);
    // The meter cannot be reached or has gone silent. Told in the window, never
    // asked: this runs inside the meter's poll, and the port is tried again
    // from now on, whatever else is on screen.
    void linkLost();

signals:
    // The current torque is no longer known (until the meter's next frame).
    void noReading();

private:
    void switchLink(bool on, bool showProgress);
    void finishStop();
    void show(State state);
    void linkBack();
    bool parametersComplete() const;
    void tellParametersMissing();
    bool confirmStop();
    bool confirmOverwrite();

    QWidget *window;
    Vorna &vorna;
    ImplantTabs &tabs;
    AcquisitionControls &controls;
    Fields fields;
    Reconnector &reconnector;
    LinkNotice &notice;
    State current = State::Disconnected;
};

#endif
