#include "device/winseriallink.h"

#include <QMetaObject>

#include <cstring>

namespace {
constexpr DWORD baudRate = 38400;
// Writes are one byte at a time: a line that cannot take one in this time is stuck.
constexpr DWORD writeTimeoutMs = 200;

// A read waits for its first byte without a time limit and then returns at
// once with what has come, so the line wakes the program only when bytes arrive.
COMMTIMEOUTS lineTimeouts()
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = MAXDWORD - 1;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = writeTimeoutMs;
    return timeouts;
}

HANDLE newManualEvent()
{
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// What CreateFile's refusal of a COM port means to the user. The port is
// opened without sharing, so another program holding it shows as access
// denied (or a sharing violation); a refusal of the user proper is rare on a
// COM port and reads the same.
PortFailure failureOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
        return PortFailure::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return PortFailure::InUse;
    default:
        return PortFailure::Other;
    }
}

// Waits for an operation that the driver is already able to finish.
bool finishOverlapped(HANDLE port, OVERLAPPED *overlap, DWORD *count)
{
    return GetOverlappedResult(port, overlap, count, TRUE) != 0;
}
} // namespace

WinSerialLink::WinSerialLink()
{
    m_readOverlap.hEvent = newManualEvent();
    m_writeOverlap.hEvent = newManualEvent();
    m_readDone.setHandle(m_readOverlap.hEvent);
    connect(&m_readDone, &QWinEventNotifier::activated, this, &WinSerialLink::onReadDone);
}

WinSerialLink::~WinSerialLink()
{
    close();
    CloseHandle(m_readOverlap.hEvent);
    CloseHandle(m_writeOverlap.hEvent);
}

bool WinSerialLink::open(const QString &portName)
{
    close();
    // No sharing: a port in use elsewhere fails here with access denied,
    // as a missing one fails with file not found.
    m_handle = CreateFileW(reinterpret_cast<const wchar_t *>(portName.utf16()),
                           GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        setOpenFailure(failureOf(GetLastError()));
        return false;
    }
    if (!configureLine() || !startRead()) {
        close();
        setOpenFailure(PortFailure::Other);
        return false;
    }
    setOpenFailure(PortFailure::None);
    return true;
}

bool WinSerialLink::configureLine()
{
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(m_handle, &line))
        return false;
    line.BaudRate = baudRate;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    if (!SetCommState(m_handle, &line)) {
        // Some ports refuse the modem lines; the data lines are what matter.
        line.fDtrControl = DTR_CONTROL_DISABLE;
        line.fRtsControl = RTS_CONTROL_DISABLE;
        if (!SetCommState(m_handle, &line))
            return false;
        raiseModemLines();
    }
    COMMTIMEOUTS timeouts = lineTimeouts();
    if (!SetCommTimeouts(m_handle, &timeouts))
        return false;
    PurgeComm(m_handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return true;
}

void WinSerialLink::raiseModemLines()
{
    // A refusal (a pseudo-terminal behind the port, say) is no fault of the line.
    EscapeCommFunction(m_handle, SETDTR);
    EscapeCommFunction(m_handle, SETRTS);
}

void WinSerialLink::close()
{
    if (m_handle == INVALID_HANDLE_VALUE)
        return;
    m_readDone.setEnabled(false);
    if (m_readPending) {
        CancelIoEx(m_handle, &m_readOverlap);
        DWORD ignored = 0;
        finishOverlapped(m_handle, &m_readOverlap, &ignored);
        m_readPending = false;
    }
    CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_received.clear();
}

bool WinSerialLink::isOpen() const
{
    return m_handle != INVALID_HANDLE_VALUE;
}

qint64 WinSerialLink::bytesAvailable() const
{
    // The poll collects a read that has ended even when the notifier has not
    // said so yet: inside a modal dialog's loop its activation can wait
    // until the dialog closes, and the meter would look silent meanwhile.
    if (m_readPending && WaitForSingleObject(m_readOverlap.hEvent, 0) == WAIT_OBJECT_0)
        const_cast<WinSerialLink *>(this)->onReadDone();
    return m_received.size();
}

qint64 WinSerialLink::read(char *data, qint64 maxSize)
{
    if (!isOpen())
        return -1;
    const int count = static_cast<int>(qMin<qint64>(maxSize, m_received.size()));
    std::memcpy(data, m_received.constData(), static_cast<size_t>(count));
    m_received.remove(0, count);
    return count;
}

void WinSerialLink::writeByte(char byte)
{
    if (!isOpen())
        return;
    DWORD written = 0;
    // Wait for the byte to leave: the meter needs the pause between bytes on the wire.
    const bool started = WriteFile(m_handle, &byte, 1, nullptr, &m_writeOverlap) ||
                         GetLastError() == ERROR_IO_PENDING;
    if (!started || !finishOverlapped(m_handle, &m_writeOverlap, &written))
        reportLost();
}

void WinSerialLink::discardInput()
{
    if (!isOpen())
        return;
    PurgeComm(m_handle, PURGE_RXCLEAR);
    m_received.clear();
}

// One byte is asked for, so that the read ends as soon as anything arrives;
// what came with it is taken from the driver's queue when it ends.
bool WinSerialLink::startRead()
{
    m_readPending = ReadFile(m_handle, &m_firstByte, 1, nullptr, &m_readOverlap) ||
                    GetLastError() == ERROR_IO_PENDING;
    // Ended at once or later, the read signals its event: the notifier takes it.
    m_readDone.setEnabled(m_readPending);
    return m_readPending;
}

void WinSerialLink::onReadDone()
{
    if (!m_readPending)
        return;
    DWORD count = 0;
    const bool ok = GetOverlappedResult(m_handle, &m_readOverlap, &count, FALSE) != 0;
    if (!ok && GetLastError() == ERROR_IO_INCOMPLETE)
        return;
    m_readPending = false;
    // A pseudo-terminal whose other end closed, an adapter pulled out: the read fails.
    if (!ok) {
        reportLost();
        return;
    }
    if (count == 1)
        m_received.append(m_firstByte);
    if (!takeQueued() || !startRead())
        reportLost();
}

bool WinSerialLink::takeQueued()
{
    COMSTAT status{};
    DWORD errors = 0;
    if (!ClearCommError(m_handle, &errors, &status))
        return false;
    if (status.cbInQue == 0)
        return true;
    QByteArray chunk(static_cast<int>(status.cbInQue), Qt::Uninitialized);
    DWORD count = 0;
    const bool started =
        ReadFile(m_handle, chunk.data(), status.cbInQue, nullptr, &m_readOverlap) ||
        GetLastError() == ERROR_IO_PENDING;
    // The bytes are in the queue already, so the read ends at once.
    if (!started || !finishOverlapped(m_handle, &m_readOverlap, &count))
        return false;
    m_received.append(chunk.constData(), static_cast<int>(count));
    return true;
}

void WinSerialLink::reportLost()
{
    m_readDone.setEnabled(false);
    // Close outside the notification that found the loss; report it once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isOpen())
                return;
            close();
            emit lost();
        },
        Qt::QueuedConnection);
}
