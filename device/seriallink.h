#ifndef VORNA_DEVICE_SERIALLINK_H
#define VORNA_DEVICE_SERIALLINK_H

#include "device/portfailure.h"

#include <QObject>
#include <QString>

// The byte stream to the meter, behind an interface so that the command
// channel and the frame decoder can run on a fake stream in tests.
class SerialLink : public QObject
{
    Q_OBJECT

public:
    ~SerialLink() override = default;

    // Opens the named port with the meter's line settings (38400 8N1).
    virtual bool open(const QString &portName) = 0;
    // Why the last open() failed; None after one that succeeded.
    PortFailure openFailure() const { return failure; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Reads up to maxSize bytes; returns the count read, or -1 on failure.
    virtual qint64 read(char *data, qint64 maxSize) = 0;
    virtual void writeByte(char byte) = 0;
    // Drops everything received and not yet read.
    virtual void discardInput() = 0;

signals:
    // The port went away under us (adapter unplugged).
    void lost();

protected:
    void setOpenFailure(PortFailure why) { failure = why; }

private:
    PortFailure failure = PortFailure::None;
};

#endif
