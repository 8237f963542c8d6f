// Cost of decoding one frame, on a clean stream and on one with garbage in
// front of every frame: by the frame decoder alone, and by a whole 10 ms
// poll of the link (reading the port, decoding, signals and sample times).
#include "bench/benchapplication.h"
#include "device/clock.h"
#include "device/framedecoder.h"
#include "device/pacer.h"
#include "device/seriallink.h"
#include "device/ticker.h"
#include "device/vorna.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {
// Bytes arrive in memory; commands are swallowed.
class MemoryLink : public SerialLink
{
public:
    // Opening only records the state and always succeeds, so openLink finds the port open.
    bool open(const QString &) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    // Counts the bytes arrive() stored that read() has not consumed yet; discardInput() brings it
    // to zero.
    qint64 bytesAvailable() const override { return m_size - m_at; }
    qint64 read(char *data, qint64 maxSize) override
    {
        // Copies at most maxSize bytes from the read position and moves it on. With 9 bytes
        // arrived and maxSize 4, reads return 4, 4, 1, then 0.
        const int count = int(qMin<qint64>(maxSize, m_size - m_at));
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    void writeByte(char) override {}
    // Skips to the end instead of clearing, so nothing more is available until the next arrive().
    void discardInput() override { m_at = m_size; }

    // Replaces any unread bytes and rewinds, so each iteration hands the poll exactly one copy of
    // the stream.
    void arrive(const QByteArray &bytes)
    {
        m_bytes = bytes;
        m_size = bytes.size();
        m_at = 0;
    }

private:
    QByteArray m_bytes;
    int m_size = 0;
    int m_at = 0;
    bool m_open = false;
};

// Time stays at 0, scheduled calls never run and blocking returns at once, so the poll never waits
// on its pacer.
class NoPause : public Pacer
{
public:
    qint64 nowMs() const override { return 0; }
    void callAfter(int, std::function<void()>) override {}
    void cancel() override {}
    void block(int) override {}
};

class TickingClock : public Clock
{
public:
    // restart() sets the count back to 0.
    void restart() override { m_ms = 0; }
    // Each read moves the clock 10 ms ahead, giving 10, then 20, then 30. The member is mutable
    // because this const read advances it.
    int elapsedMs() const override { return m_ms += 10; }

private:
    mutable int m_ms = 0;
};

// The poll's timer, ticked by the benchmark.
class ManualTicker : public Ticker
{
public:
    // The interval is ignored; polls happen only when the benchmark calls fire().
    void start(int) override {}
    void stop() override {}
    void fire() { emit tick(); }
};

QByteArray torqueFrame(qint32 raw)
{
    QByteArray frame("\x01\x11\x22\0\0\0\0\0\x0D", 9);
    // Copies raw's four bytes, in the machine's byte order, over offsets 3 to 6.
    std::memcpy(frame.data() + 3, &raw, 4);
    return frame;
}

// Garbage that never lines up as a frame, then the frame.
QByteArray garbageThenFrame(int garbageBytes)
{
    // The pattern repeats garbageBytes / 3 times, so the length rounds down to a multiple of 3: 64
    // gives 63 bytes, 500 gives 498 and 4096 gives 4095. With 0 the frame comes alone.
    return QByteArray::fromHex("11220d").repeated(garbageBytes / 3) + torqueFrame(35500);
}

void decodeStream(benchmark::State &state, int garbageBytes)
{
    // One decoder serves every iteration, so whatever it keeps between calls carries into the next
    // call.
    FrameDecoder decoder;
    const QByteArray bytes = garbageThenFrame(garbageBytes);
    double sink = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        const FrameDecoder::Result result = decoder.decode(bytes.constData(), bytes.size());
        // Only calls that give a reading count, so frames_per_call below 1 shows calls that
        // decoded nothing.
        if (result.reading) {
            sink += result.reading->load;
            ++frames;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["frames_per_call"] = double(frames) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void pollStream(benchmark::State &state, int garbageBytes)
{
    auto link = std::make_unique<MemoryLink>();
    // These raw pointers are taken before the moves, because vorna owns the link and the ticker
    // afterwards.
    MemoryLink *line = link.get();
    auto ticker = std::make_unique<ManualTicker>();
    ManualTicker *pollTimer = ticker.get();
    Vorna vorna(std::move(link), std::make_unique<NoPause>(), std::make_unique<TickingClock>(),
                std::move(ticker));
    double sink = 0;
    qint64 frames = 0;
    QObject::connect(&vorna, &Vorna::loadChanged, [&](double val) {
        sink += val;
        ++frames;
    });
    QObject::connect(&vorna, &Vorna::newDatum, [&](double, double ncm) { sink += ncm; });
    // One poll runs with the link open and no bytes arrived before acquiring starts.
    vorna.openLink(true);
    pollTimer->fire();
    vorna.setAcquiring(true);

    const QByteArray bytes = garbageThenFrame(garbageBytes);
    for (auto _ : state) {
        // Each iteration is one poll over the same stream. Any bytes the previous poll left unread
        // are dropped.
        line->arrive(bytes);
        pollTimer->fire();
    }
    benchmark::DoNotOptimize(sink);
    // Every poll must have decoded its frame, or the figure means nothing.
    state.counters["frames_per_poll"] = double(frames) / double(state.iterations());
    // One item is one poll, and the byte count is the stream length handed to each poll.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeCleanFrame(benchmark::State &state)
{
    decodeStream(state, 0);
}
void BM_DecodeGarbageThenFrame(benchmark::State &state)
{
    decodeStream(state, int(state.range(0)));
}
void BM_PollCleanFrame(benchmark::State &state)
{
    pollStream(state, 0);
}
void BM_PollGarbageThenFrame(benchmark::State &state)
{
    pollStream(state, int(state.range(0)));
}
} // namespace

BENCHMARK(BM_DecodeCleanFrame);
// The arguments are garbage lengths before rounding down to whole patterns.
BENCHMARK(BM_DecodeGarbageThenFrame)->Arg(64)->Arg(500)->Arg(4096);
BENCHMARK(BM_PollCleanFrame);
BENCHMARK(BM_PollGarbageThenFrame)->Arg(64)->Arg(500)->Arg(4096);
int main(int argc, char **argv)
{
    BenchApplication app(argc, argv, BenchApplication::Kind::WithoutWindows);
    return app.runBenchmarks();
}
