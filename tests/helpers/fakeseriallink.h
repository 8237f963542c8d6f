#ifndef VORNA_TESTS_FAKESERIALLINK_H
#define VORNA_TESTS_FAKESERIALLINK_H

#include "device/seriallink.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// In-memory meter line: records opens, closes and written bytes (as hex) in a
// trace shared with the fake pacer, and serves bytes fed by the test.
class FakeSerialLink : public SerialLink
{
    Q_OBJECT

public:
    explicit FakeSerialLink(QStringList *trace) : m_trace(trace) {}

    bool open(const QString &portName) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 bytesAvailable() const override;
    qint64 read(char *data, qint64 maxSize) override;
    void writeByte(char byte) override;
    void discardInput() override { m_incoming.clear(); }

    // Also records bytes, opens and closes with their time ("FE@100", "close@400").
    void recordTimes(QStringList *timeline, std::function<qint64()> now)
    {
        m_timeline = timeline;
        m_now = std::move(now);
    }

    void feed(const QByteArray &bytes) { m_incoming += bytes; }
    int pendingInput() const { return m_incoming.size(); }
    // The next reads fail although bytes are reported available.
    void failReads(int count) { m_failingReads = count; }
    int readCalls() const { return m_readCalls; }
    void refuseOpen(bool refuse) { m_refuseOpen = refuse; }
    // The adapter is pulled out: the port closes and says so.
    void unplug();

private:
    void record(const QString &item);

    QStringList *m_trace;
    QStringList *m_timeline = nullptr;
    std::function<qint64()> m_now;
    QByteArray m_incoming;
    bool m_open = false;
    bool m_refuseOpen = false;
    int m_failingReads = 0;
    int m_readCalls = 0;
};

#endif
