// libFuzzer target for the meter's frame decoder. The input is cut into
// chunks of random size (a control byte, then up to 63 bytes) that arrive
// between polls, with pauses toggled and extra polls made now and then.
//
// The same chunks go two ways:
// - straight to a FrameDecoder, one decode call per poll as the link makes
//   them: each call yields at most one reading and stops right after its
//   frame, and the readings are exactly the frames a plain recogniser finds
//   in the stream, in order, with their types and values (none lost at a
//   chunk boundary, none invented);
// - through the link itself, on a fake line, polled by its timer ticked by
//   hand: whatever the bytes, a poll decodes at most one frame, every sample
//   lies in the torque range on a time axis that never runs back, and, as
//   long as the input is too short for the link to drop a backlog, every
//   frame is decoded.
#include "device/framedecoder.h"
#include "device/vorna.h"
#include "fakeclock.h"
#include "fakepacer.h"
#include "fakeseriallink.h"
#include "faketicker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int chunkSizeMask = 0x3F;
constexpr uint8_t togglePauseBit = 0x80;
constexpr uint8_t extraPollBit = 0x40;
constexpr int typeCount = 4; // torque, battery, timeout, anything else
// Unread bytes the link keeps before it drops the oldest.
constexpr size_t backlogLimit = 64 * FrameDecoder::frameSize;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

size_t typeSlot(int type)
{
    return type >= 1 && type <= 3 ? size_t(type - 1) : 3;
}

size_t kindSlot(MeterReading::Kind kind)
{
    switch (kind) {
    case MeterReading::Kind::Torque:
        return 0;
    case MeterReading::Kind::Battery:
        return 1;
    case MeterReading::Kind::Timeout:
        return 2;
    case MeterReading::Kind::Other:
        break;
    }
    return 3;
}

struct Frame
{
    size_t slot;
    int32_t raw;
    bool operator==(const Frame &other) const { return slot == other.slot && raw == other.raw; }
};

// The frames of a byte stream as the meter protocol defines them: the last
// nine bytes since the previous frame end in 0D with the two marker bytes.
class ReferenceRecogniser
{
public:
    void feed(const uint8_t *data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            std::memmove(m_window.data(), m_window.data() + 1, m_window.size() - 1);
            m_window.back() = data[i];
            if (++m_sinceFrame < m_window.size() || m_window[8] != 0x0D || m_window[1] != 0x11 ||
                m_window[2] != 0x22)
                continue;
            const uint32_t value = uint32_t(m_window[3]) | uint32_t(m_window[4]) << 8 |
                                   uint32_t(m_window[5]) << 16 | uint32_t(m_window[6]) << 24;
            frames.push_back({typeSlot(m_window[0]), int32_t(value)});
            ++counts[typeSlot(m_window[0])];
            m_sinceFrame = 0;
        }
    }
    std::vector<Frame> frames;
    std::array<int, typeCount> counts{};

private:
    std::array<uint8_t, 9> m_window{};
    size_t m_sinceFrame = 0;
};

// The decoder on its own, handed what has arrived once per poll.
class DirectRun
{
public:
    void feed(const uint8_t *data, size_t size)
    {
        m_pending.insert(m_pending.end(), data, data + size);
    }

    void poll()
    {
        const int size = int(m_pending.size() - m_at);
        const FrameDecoder::Result result =
            m_decoder.decode(reinterpret_cast<const char *>(m_pending.data()) + m_at, size);
        check(result.taken >= 0 && result.taken <= size);
        check(result.reading ? result.taken > 0 : result.taken == size);
        m_at += size_t(result.taken);
        if (!result.reading)
            return;
        // The frame ends the bytes taken.
        check(m_pending[m_at - 1] == 0x0D);
        const MeterReading &reading = *result.reading;
        if (reading.kind == MeterReading::Kind::Battery)
            check(reading.batteryPercent >= 0 && reading.batteryPercent <= 100);
        frames.push_back({kindSlot(reading.kind), reading.raw});
    }

    bool drained() const { return m_at == m_pending.size(); }

    std::vector<Frame> frames;

private:
    FrameDecoder m_decoder;
    std::vector<uint8_t> m_pending;
    size_t m_at = 0;
};

// The link as the program runs it, on a fake line and hand-moved time.
class LinkRun
{
public:
    LinkRun()
    {
        auto link = std::make_unique<FakeSerialLink>(&m_trace);
        auto clock = std::make_unique<FakeClock>();
        auto pacer = std::make_unique<FakePacer>(&m_trace, clock.get());
        auto ticker = std::make_unique<FakeTicker>();
        m_link = link.get();
        m_pacer = pacer.get();
        m_ticker = ticker.get();
        m_vorna = std::make_unique<Vorna>(std::move(link), std::move(pacer), std::move(clock),
                                          std::move(ticker));
        QObject::connect(m_vorna.get(), &Vorna::loadChanged, [this] { count(0); });
        QObject::connect(m_vorna.get(), &Vorna::battChanged, [this] { count(1); });
        QObject::connect(m_vorna.get(), &Vorna::toutChanged, [this] { count(2); });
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
        check(m_ticker->fire());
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
    void count(size_t slot)
    {
        ++m_decodedInPoll;
        ++counts[slot];
    }

    QStringList m_trace;
    FakeSerialLink *m_link = nullptr;
    FakePacer *m_pacer = nullptr;
    FakeTicker *m_ticker = nullptr;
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
    DirectRun direct;
    LinkRun run;
    size_t pos = 0;
    while (pos < size) {
        const uint8_t control = data[pos++];
        const size_t chunk = std::min<size_t>(control & chunkSizeMask, size - pos);
        reference.feed(data + pos, chunk);
        direct.feed(data + pos, chunk);
        run.feed(data + pos, chunk);
        pos += chunk;
        if (control & togglePauseBit)
            run.togglePause();
        direct.poll();
        run.poll();
        if (control & extraPollBit) {
            direct.poll();
            run.poll();
        }
    }
    const int total = int(reference.frames.size());
    // Each reading poll decodes at most one frame: this many drain them all.
    for (int polls = 0; polls <= total; ++polls)
        direct.poll();
    check(direct.drained());
    check(direct.frames == reference.frames);
    for (int reads = 0; reads <= total;)
        reads += run.poll() ? 1 : 0;
    if (size > backlogLimit)
        return 0;
    for (size_t type = 0; type < 3; ++type)
        check(run.counts[type] == reference.counts[type]);
    return 0;
}
