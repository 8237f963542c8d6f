#ifndef VORNA_DEVICE_WINSERIALLINK_H
#define VORNA_DEVICE_WINSERIALLINK_H

#include "device/seriallink.h"

#include <QByteArray>
#include <QWinEventNotifier>

#include <windows.h>

// The meter's serial line on a Windows COM port ("\\.\COMn"): overlapped
// reads whose completion the event loop reports, so nothing polls and no
// thread waits. Bytes that arrive are kept here until read.
class WinSerialLink : public SerialLink
{
    Q_OBJECT

public:
    WinSerialLink();
    ~WinSerialLink() override;

    bool open(const QString &portName) override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesAvailable() const override;
    qint64 read(char *data, qint64 maxSize) override;
    void writeByte(char byte) override;
    void discardInput() override;

private:
    bool configureLine();
    void raiseModemLines();
    bool startRead();
    void onReadDone();
    bool takeQueued();
    void reportLost();

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    OVERLAPPED m_readOverlap{};
    OVERLAPPED m_writeOverlap{};
    char m_firstByte = 0;
    bool m_readPending = false;
    QByteArray m_received;
    QWinEventNotifier m_readDone;
};

#endif
