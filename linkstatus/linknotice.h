#ifndef VORNA_LINKSTATUS_LINKNOTICE_H
#define VORNA_LINKSTATUS_LINKNOTICE_H

#include <QFrame>
#include <QTimer>

class QLabel;
class QStatusBar;

// A strip in the window that tells, without asking anything, that the meter
// is gone and is being looked for again. "Riconnesso" takes its place when the
// meter answers, and goes after a few seconds. Nothing here waits for a click:
// whoever holds the meter may have sterile gloves on. The status bar, when
// given, says the same.
class LinkNotice : public QFrame
{
    Q_OBJECT

public:
    enum class State { Hidden, Lost, Reconnected };

    explicit LinkNotice(QStatusBar *statusBar = nullptr, QWidget *parent = nullptr,
                        int reconnectedShownMs = defaultReconnectedShownMs);

    State state() const { return current; }
    QString text() const;

    static constexpr int defaultReconnectedShownMs = 6000;

public slots:
    void showLost();
    void showReconnected();
    // The user connected or disconnected on purpose: nothing left to tell.
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    void present();
    QString lostText() const;
    QString lostHint() const;
    QString reconnectedText() const;

    QLabel *label;
    QStatusBar *statusBar;
    QTimer fade;
    State current = State::Hidden;
};

#endif
