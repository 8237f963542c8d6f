/*
 * Each open, close and written byte goes to the shared trace and, after recordTimes, to the
 * timeline stamped with the test's time. Reads drain the bytes the test fed.
 */
#include "fakeseriallink.h"

#include <cstring>

bool FakeSerialLink::open(const QString &portName)
{
    m_trace->append(QStringLiteral("open:") + portName);
    // A refused open is still traced and recorded as "refused".
    m_open = !m_refuseOpen;
    record(m_open ? QStringLiteral("open") : QStringLiteral("refused"));
    return m_open;
}

void FakeSerialLink::close()
{
    m_trace->append(QStringLiteral("close"));
    m_open = false;
    record(QStringLiteral("close"));
}

qint64 FakeSerialLink::bytesAvailable() const
{
    // While closed, the link reports nothing available, though fed bytes stay queued.
    return m_open ? m_incoming.size() : 0;
}

qint64 FakeSerialLink::read(char *data, qint64 maxSize)
{
    ++m_readCalls;
    // A failing read consumes no bytes.
    if (m_failingReads > 0) {
        --m_failingReads;
        return -1;
    }
    const int count = int(qMin<qint64>(maxSize, m_incoming.size()));
    std::memcpy(data, m_incoming.constData(), size_t(count));
    m_incoming.remove(0, count);
    return count;
}

void FakeSerialLink::writeByte(char byte)
{
    // The cast through unsigned char makes 0xFE print as "FE" rather than a sign-extended value.
    const QString hex = QString::asprintf("%02X", unsigned(static_cast<unsigned char>(byte)));
    m_trace->append(hex);
    record(hex);
}

void FakeSerialLink::record(const QString &item)
{
    if (m_timeline)
        m_timeline->append(item + QLatin1Char('@') + QString::number(m_now()));
}

void FakeSerialLink::unplug()
{
    m_open = false;
    emit lost();
}
