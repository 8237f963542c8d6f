// libFuzzer target for the meter link's frame decoder. The input is cut into
// chunks of random size that arrive on a fake line between polls, with
// pauses toggled now and then. Whatever the bytes, the poll decodes at most
// one frame, every sample lies in the torque range on a time axis that never
// runs back, and, as long as the input is too short for the link to drop a
// backlog, exactly the frames a plain recogniser finds in the stream are
// decoded (none lost at a chunk or read boundary, none invented).
#include "device/framebuffer.h"
#include "device/vorna.h"
#include "fakeclock.h"
#include "fakepacer.h"
#include "fakeseriallink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
constexpr int chunkSizeMask = 0x3F;
constexpr uint8_t togglePauseBit = 0x80;
constexpr uint8_t extraPollBit = 0x40;
constexpr int typeCount = 4; // torque, battery, timeout, anything else
// Unread bytes the link keeps before it drops the oldest.
constexpr size_t backlogLimit = 64 * FrameBuffer::frameSize;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The frames of a byte stream as the meter protocol defines them: the last
// nine bytes since the previous frame end in 0D with the two marker bytes.
class ReferenceRecogniser
{
public:
    void feed(const uint8_t *data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            if (m_buffer.append(char(data[i]))) {
                ++counts[typeSlot(m_buffer.frameType())];
                ++total;
                m_buffer.clear();
            }
        }
    }
    std::array<int, typeCount> counts{};
    int total = 0;

private:
    static size_t typeSlot(int type) { return type >= 1 && type <= 3 ? size_t(type - 1) : 3; }

    FrameBuffer m_buffer;
};

class DecoderRun
{
public:
    DecoderRun()
    {
        auto link = std::make_unique<FakeSerialLink>(&m_trace);
        auto clock = std::make_unique<FakeClock>();
        auto pacer = std::make_unique<FakePacer>(&m_trace, clock.get());
        m_link = link.get();
        m_pacer = pacer.get();
        m_vorna = std::make_unique<Vorna>(std::move(link), std::move(pacer), std::move(clock));
        QObject::connect(m_vorna.get(), &Vorna::loadChanged, [this] { ++m_decodedInPoll; });
        QObject::connect(m_vorna.get(), &Vorna::battChanged, [this] { ++m_decodedInPoll; });
        QObject::connect(m_vorna.get(), &Vorna::toutChanged, [this] { ++m_decodedInPoll; });
        QObject::connect(m_vorna.get(), &Vorna::loadChanged, [this] { ++counts[0]; });
        QObject::connect(m_vorna.get(), &Vorna::battChanged, [this] { ++counts[1]; });
        QObject::connect(m_vorna.get(), &Vorna::toutChanged, [this] { ++counts[2]; });
        QObject::connect(m_vorna.get(), &Vorna::newDatum, [this](double seconds, double ncm) {
            check(ncm >= 0.0 && ncm < 250.0);
            check(seconds >= m_lastSeconds);
            m_lastSeconds = seconds;
        });
        // A silent stretch stops the reading; the window would reconnect.
        QObject::connect(m_vorna.get(), &Vorna::warnNotConnected, [this] { m_warned = true; });
        m_vorna->setCom(QStringLiteral("fake"));
        m_vorna->openLink(true);
        poll();
        m_vorna->setAcquiring(true);
    }

    void feed(const uint8_t *data, size_t size)
    {
        m_link->feed(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    }

    void togglePause() { m_vorna->setPaused(m_vorna->isAcquiring()); }

    // Returns whether the poll read (a warning poll reads nothing).
    bool poll()
    {
        m_decodedInPoll = 0;
        m_warned = false;
        // Time moves on for the clock and the commands alike.
        m_pacer->advance(10);
        QMetaObject::invokeMethod(m_vorna.get(), "COMreceiveData", Qt::DirectConnection);
        check(m_decodedInPoll <= 1);
        m_trace.clear();
        if (m_warned) {
            m_vorna->restartClock();
            m_lastSeconds = 0.0;
            return false;
        }
        return true;
    }

    std::array<int, typeCount> counts{};

private:
    QStringList m_trace;
    FakeSerialLink *m_link = nullptr;
    FakePacer *m_pacer = nullptr;
    std::unique_ptr<Vorna> m_vorna;
    int m_decodedInPoll = 0;
    bool m_warned = false;
    double m_lastSeconds = 0.0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ReferenceRecogniser reference;
    DecoderRun run;
    size_t pos = 0;
    while (pos < size) {
        const uint8_t control = data[pos++];
        const size_t chunk = std::min<size_t>(control & chunkSizeMask, size - pos);
        reference.feed(data + pos, chunk);
        run.feed(data + pos, chunk);
        pos += chunk;
        if (control & togglePauseBit)
            run.togglePause();
        run.poll();
        if (control & extraPollBit)
            run.poll();
    }
    // Each reading poll decodes at most one frame: this many drain them all.
    for (int reads = 0; reads <= reference.total;)
        reads += run.poll() ? 1 : 0;
    if (size > backlogLimit)
        return 0;
    for (int type = 0; type < 3; ++type)
        check(run.counts[size_t(type)] == reference.counts[size_t(type)]);
    return 0;
}
