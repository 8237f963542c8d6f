#include "device/serialportlink.h"

#include <QFileInfo>

namespace {

// Qt says "permission" both when another program holds the port (its lock
// file, or the exclusive open of the terminal) and when the system refuses
// this user the device: a device the user may read and write is in use.
PortFailure failureOf(QSerialPort::SerialPortError error, const QString &path)
{
    switch (error) {
    case QSerialPort::NoError:
        return PortFailure::None;
    case QSerialPort::DeviceNotFoundError:
        return PortFailure::Missing;
    case QSerialPort::PermissionError: {
        const QFileInfo device(path);
        if (!device.exists())
            return PortFailure::Missing;
        return device.isReadable() && device.isWritable() ? PortFailure::InUse
                                                          : PortFailure::Refused;
    }
    default:
        return PortFailure::Other;
    }
}

} // namespace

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
    const bool opened = m_port.open(QIODevice::ReadWrite);
    setOpenFailure(opened ? PortFailure::None : failureOf(m_port.error(), portName));
    return opened;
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
