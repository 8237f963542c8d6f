#ifndef VORNA_LINKSTATUS_LINKNOTICE_H
#define VORNA_LINKSTATUS_LINKNOTICE_H

#include "device/portfailure.h"

#include <QFrame>
#include <QTimer>

class QLabel;
class QStatusBar;

// A strip in the window that tells, without asking anything, what the meter
// and the acquisition are doing when it is not the obvious: the meter is gone
// and is being looked for again (red), it is back ("Riconnesso", green, for a
// few seconds), or the acquisition is paused ("In pausa", amber), and then
// whether torque is being applied that is not recorded. Nothing here waits
// for a click: whoever holds the meter may have sterile gloves on. The status
// bar, when given, says the same, and is cleared with the strip.
class LinkNotice : public QFrame
{
    Q_OBJECT

public:
    // What the strip shows, the most pressing first: a lost meter, then its
    // return, then the pause.
    enum class State { Hidden, Lost, Reconnected, Paused, TorqueNotRecorded };

    explicit LinkNotice(QStatusBar *statusBar = nullptr, QWidget *parent = nullptr,
                        int reconnectedShownMs = defaultReconnectedShownMs);

    State state() const;
    QString text() const;

    static constexpr int defaultReconnectedShownMs = 6000;

public slots:
    void showLost();
    void showReconnected();
    // The user connected or disconnected on purpose: nothing left to tell of
    // the link (a pause is still told).
    void clear();
    // The acquisition is paused (by the user, a question or a lost meter), or
    // goes on or has ended.
    void setPaused(bool paused);
    // Torque is applied while paused; told until the pause ends.
    void warnTorqueNotRecorded();
    // What the last attempt to open the meter's port gave: while the meter
    // is lost the strip says why its port does not open.
    void setPortFailure(const QString &storedCom, PortFailure failure);

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Link { Present, Lost, Reconnected };

    void fadeReconnected();
    void present();
    void say(const QString &strip, const QString &status, const char *style);
    QString lostText() const;
    QString lostHint() const;
    QString lostWhilePausedHint() const;
    QString reconnectedText() const;
    QString resumeHint() const;
    QString pausedText() const;
    QString torqueNotRecordedText() const;

    QLabel *label;
    QStatusBar *statusBar;
    QTimer fade;
    Link link = Link::Present;
    bool paused = false;
    bool torqueNotRecorded = false;
    QString failedCom;
    PortFailure portFailure = PortFailure::None;
    // What this strip last put in the status bar, so that it takes away only its own.
    QString statusShown;
};

#endif
