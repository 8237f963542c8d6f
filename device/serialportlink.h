/*
 * Declares the real-port link: open applies the meter's line settings to a QSerialPort and records
 * why opening failed, and the port's error reports become one lost signal.
 */
#ifndef VORNA_DEVICE_SERIALPORTLINK_H
#define VORNA_DEVICE_SERIALPORTLINK_H

#include "device/seriallink.h"

#include <QSerialPort>

// The meter's serial line on a real port.
class SerialPortLink : public SerialLink
{
    Q_OBJECT

public:
    SerialPortLink();

    bool open(const QString &portName) override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesAvailable() const override;
    qint64 read(char *data, qint64 maxSize) override;
    void writeByte(char byte) override;
    void discardInput() override;

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
};

#endif
