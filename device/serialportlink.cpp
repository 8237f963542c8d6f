#include "device/serialportlink.h"

SerialPortLink::SerialPortLink()
{
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortLink::onError);
}

bool SerialPortLink::open(const QString &portName)
{
    m_port.setPortName(portName);
    m_port.setBaudRate(QSerialPort::Baud38400);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setStopBits(QSerialPort::OneStop);
    return m_port.open(QIODevice::ReadWrite);
}

void SerialPortLink::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialPortLink::isOpen() const
{
    return m_port.isOpen();
}

qint64 SerialPortLink::bytesAvailable() const
{
    return m_port.bytesAvailable();
}

qint64 SerialPortLink::read(char *data, qint64 maxSize)
{
    return m_port.read(data, maxSize);
}

void SerialPortLink::writeByte(char byte)
{
    m_port.write(&byte, 1);
    // Push the byte out now: the meter needs the pause between bytes on the wire.
    m_port.flush();
}

void SerialPortLink::discardInput()
{
    if (!m_port.isOpen())
        return;
    m_port.readAll();
    m_port.clear(QSerialPort::Input);
}

void SerialPortLink::onError(QSerialPort::SerialPortError error)
{
    // A pseudo-terminal whose other end has gone reads end-of-file, which
    // the port reports as a read error, again and again: the line is lost.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    // Close outside the port's own notification; report the loss once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_port.isOpen())
                return;
            m_port.close();
            emit lost();
        },
        Qt::QueuedConnection);
}
