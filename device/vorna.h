#ifndef VORNA_DEVICE_VORNA_H
#define VORNA_DEVICE_VORNA_H

#include "device/commandwriter.h"
#include "device/framedecoder.h"
#include "device/portfailure.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class SerialLink;
class Pacer;
class Clock;
class Ticker;

// The program's only link to the torque meter: opens the serial port, writes
// the meter's paced 4-byte commands (their bytes from CommandEncoder) and
// polls for its 9-byte frames every 10 ms, handing the bytes to a
// FrameDecoder and turning its readings into signals and sample times.
//
// The public interface below is what the rest of the program uses; the
// implementation (and any test seams it needs) is the device area's business.
class Vorna : public QObject
{
    Q_OBJECT

public:
    Vorna();
    // Runs on the given byte stream, pacing and acquisition clock instead of
    // the serial port, the event loop's timers and the system clock (tests).
    Vorna(std::unique_ptr<SerialLink> link, std::unique_ptr<Pacer> pacer,
          std::unique_ptr<Clock> clock);
    // Also polls on the given ticker's ticks instead of a timer's (tests).
    Vorna(std::unique_ptr<SerialLink> link, std::unique_ptr<Pacer> pacer,
          std::unique_ptr<Clock> clock, std::unique_ptr<Ticker> pollTicker);
    ~Vorna() override;

    bool openLink(bool on);
    void closeLink();
    void sendZero();
    void setAcquiring(bool on);
    void setPaused(bool paused);
    bool isAcquiring() const;
    bool isAlwaysOn() const;
    bool isOpen() const;
    void flushInput();
    void restartClock();
    double point() const;
    double gain() const;
    QString serialNumber() const;
    QString com() const;
    // The port last tried and why it could not be opened then; None after
    // it opened.
    QString checkedCom() const;
    PortFailure portFailure() const;

    // The device name a port number text opens on this platform.
    static QString portName(const QString &com);

signals:
    void warnNotConnected();
    // Each time the port is opened: the port's stored name and why it did
    // not open (None when it did).
    void portChecked(const QString &com, PortFailure failure);
    void newDatum(double seconds, double ncm);
    void loadChanged(double val);
    void battChanged(int val);
    void toutChanged(int val);

public slots:
    void setPoint(double val);
    void setGain(double val);
    void setSN(QString val);
    void setCom(QString val);
    void setAlwaysOn(bool val);

private slots:
    void COMreceiveData();

private:
    void writeCommand(const MeterCommand &command,
                      CommandWriter::Kind kind = CommandWriter::Kind::Single, int leadMs = 0);
    void sendSetPointAndGain();
    void closePort();
    void onLinkLost();

    bool watchSilence();
    void resendKeepAlive();
    bool sendPending();
    std::optional<MeterReading> readFrame();
    void dropBacklog();
    bool refillInput();
    void announce(const MeterReading &reading);
    void advanceTimeAxis(const std::optional<MeterReading> &reading);
    void evaluateTorque(float torque);
    void excludeTimeSinceLastReading();

    std::unique_ptr<SerialLink> m_link;
    QString m_checkedCom;
    std::unique_ptr<Pacer> m_pacer;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Ticker> m_pollTicker;
    CommandWriter m_writer;

    int m_excludedMs = 0;
    int m_lastReadingMs = 0;
    double m_point = 0.0;
    double m_gain = 0.0;
    QString m_com;
    QString m_serialNumber;
    int m_noFrameCount = 0;
    int m_keepAliveCount = 0;
    bool m_alwaysOn = false;
    bool m_acquiring = false;
    int m_pendingSends = 0;
    FrameDecoder m_decoder;

    bool m_warningGiven = false;
    int m_sampleGate = 0;
    bool m_zeroSent = false;

    // Bytes taken from the port in one read, handed to the decoder up to a frame at a time.
    std::array<char, 4096> m_input{};
    int m_inputBegin = 0;
    int m_inputEnd = 0;
};

#endif
