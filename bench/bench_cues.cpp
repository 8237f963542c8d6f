// The sound cues' costs.
//
// BM_CueLatency: from the sample that enters the band to the moment the sound
// device (Qt Multimedia on a PulseAudio server started for the run, with a
// null sink) takes the chime's first samples from the stream, over 50
// crossings: median_ms and worst_ms. This is sample to buffer handed to the
// sound server; the server's own buffer (QtSoundOutput::bufferMs at most)
// comes on top before the sink plays it (tst_cuesound checks the whole path).
//
// BM_CuePerSample: the GUI thread's time per live sample with the cues on (the
// rules, and a ready buffer handed to the output when a cue is due) over an
// insertion that ticks, chimes and warns; "off" is the same without a band.
//
// BM_CueStreamCpu: the process's CPU time per second while the device pulls
// the stream (silence between cues), against the same second with no device,
// as ms per sample at the meter's 50 samples a second: cpu_ms_per_sample.
#include "bench/benchapplication.h"
#include "bench/processcpu.h"
#include "helpers/pulseserver.h"
#include "model/implant.h"
#include "model/implantmeasures.h"
#include "sound/cueplayer.h"
#include "sound/soundoutput.h"
#include "soundui/cuestream.h"
#include "soundui/qtsoundoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

PulseServer *pulse()
{
    static PulseServer server;
    static const bool started = server.start() && (server.useInThisProcess(), true);
    return started ? &server : nullptr;
}

// Takes the buffers and does nothing: the GUI thread's own share.
class SilentOutput : public SoundOutput
{
public:
    bool open() override { return true; }
    void play(const QByteArray &pcm) override { last = pcm; }
    void silence() override { last.clear(); }
    QByteArray last;
};

void BM_CueLatency(benchmark::State &state)
{
    if (!pulse()) {
        state.SkipWithError("no PulseAudio server could be started");
        return;
    }
    for (auto _ : state) {
        Implant implant; // 45 to 55 Ncm
        ImplantMeasures band;
        band.setImplant(&implant);
        auto owned = std::make_unique<QtSoundOutput>();
        QtSoundOutput *output = owned.get();
        CuePlayer player(&band, std::move(owned));
        player.setAcquiring(true);
        if (!waitFor([output] { return output->stream() != nullptr; }, 5000)) {
            state.SkipWithError("the sound device did not start");
            return;
        }
        // PulseAudio settles the new stream's latency in its first seconds.
        waitMs(3000);
        std::vector<double> ms;
        double seconds = 0.0;
        for (int crossing = 0; crossing < 50; ++crossing) {
            player.addSample(seconds += 0.02, 1.0); // idle: the next entry chimes
            const int before = output->stream()->cuesTaken();
            const auto sampleAt = std::chrono::steady_clock::now();
            player.addSample(seconds += 0.02, 50.0);
            if (!waitFor([&] { return output->stream()->cuesTaken() > before; }, 2000)) {
                state.SkipWithError("the device took no chime");
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(
                             output->stream()->lastCueTaken() - sampleAt)
                             .count());
            waitMs(450); // the chime ends
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
}
BENCHMARK(BM_CueLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CuePerSample(benchmark::State &state)
{
    const bool on = state.range(0) != 0;
    Implant implant;
    if (!on)
        implant.reference = implant.tolerance = 0.0; // no band: no cue
    ImplantMeasures band;
    band.setImplant(&implant);
    CuePlayer player(&band, std::make_unique<SilentOutput>());
    player.setAcquiring(true);
    // An insertion from idle to 65 Ncm and back, a sample every 20 ms.
    std::vector<double> torques;
    for (int i = 0; i < 400; ++i)
        torques.push_back(i < 300 ? 65.0 * i / 300 : 65.0 - (i - 300) * 0.6);
    double seconds = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        player.addSample(seconds += 0.02, torques[next]);
        next = (next + 1) % torques.size();
    }
}
BENCHMARK(BM_CuePerSample)->Arg(0)->Arg(1)->ArgName("cues_on");

void BM_CueStreamCpu(benchmark::State &state)
{
    const bool withDevice = state.range(0) != 0;
    if (withDevice && !pulse()) {
        state.SkipWithError("no PulseAudio server could be started");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QtSoundOutput> output;
        if (withDevice) {
            output = std::make_unique<QtSoundOutput>();
            output->open();
            QtSoundOutput *raw = output.get();
            if (!waitFor([raw] { return raw->stream() != nullptr; }, 5000)) {
                state.SkipWithError("the sound device did not start");
                return;
            }
        }
        waitMs(200);
        const qint64 before = processCpuNs();
        waitMs(2000);
        const double cpuMsPerSecond = (processCpuNs() - before) / 1e6 / 2.0;
        state.counters["cpu_ms_per_sample"] = cpuMsPerSecond / 50.0;
    }
}
BENCHMARK(BM_CueStreamCpu)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("device")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv, BenchApplication::Kind::WithoutWindows);
    return app.runBenchmarks();
}
