#include "fakeseriallink.h"

#include <cstring>

bool FakeSerialLink::open(const QString &portName)
{
    m_trace->append(QStringLiteral("open:") + portName);
    m_open = !m_refuseOpen;
    return m_open;
}

void FakeSerialLink::close()
{
    m_trace->append(QStringLiteral("close"));
    m_open = false;
}

qint64 FakeSerialLink::bytesAvailable() const
{
    return m_open ? m_incoming.size() : 0;
}

qint64 FakeSerialLink::read(char *data, qint64 maxSize)
{
    ++m_readCalls;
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
    m_trace->append(QString::asprintf("%02X", unsigned(static_cast<unsigned char>(byte))));
}

void FakeSerialLink::unplug()
{
    m_open = false;
    emit lost();
}
