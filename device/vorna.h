#ifndef VORNA_DEVICE_VORNA_H
#define VORNA_DEVICE_VORNA_H

#include <QObject>
#include <QString>

// The program's only link to the torque meter: opens the serial port, writes
// the meter's paced 4-byte commands and polls for its 9-byte frames every
// 10 ms, turning them into signals.
//
// The public interface below is what the rest of the program uses; the
// implementation (and any test seams it needs) is the device area's business.
class Vorna : public QObject
{
    Q_OBJECT

public:
    Vorna();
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

signals:
    void warnNotConnected();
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
};

#endif
