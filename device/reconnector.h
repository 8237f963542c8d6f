#ifndef VORNA_DEVICE_RECONNECTOR_H
#define VORNA_DEVICE_RECONNECTOR_H

#include <QObject>
#include <QTimer>

class Vorna;

// Brings the meter back after it was lost (port gone, read error, silence):
// while the user wants the link, it tries to open the port again every
// retryMs, quietly, and reports the link back once the meter answers with a
// frame. A deliberate disconnect stops it; it never reconnects by itself then.
class Reconnector : public QObject
{
    Q_OBJECT

public:
    explicit Reconnector(Vorna &device, QObject *parent = nullptr, int retryMs = defaultRetryMs);

    // The user connected (true) or disconnected (false) on purpose.
    void setWanted(bool wanted);
    // The link was lost and has been closed; retries start if it is wanted.
    void linkLost();
    // Between a loss and the meter's return: further losses are not news.
    bool isRetrying() const { return retrying; }
    int attempts() const { return attemptCount; }

    static constexpr int defaultRetryMs = 2000;

signals:
    // The port is open again and the meter answered.
    void reconnected();

private:
    void retry();
    void frameArrived();

    Vorna &device;
    QTimer timer;
    bool wanted = false;
    bool retrying = false;
    bool probing = false;
    int attemptCount = 0;
};

#endif
