// The window's thread while the archive's PostgreSQL server does not answer
// (its processes stopped with SIGSTOP, as on a frozen host): a save is handed
// to the archive, and for the next second zero-timer events are posted to the
// window's thread one after the other, each timed from post to run. The
// archive's work waits on its own thread; the figures are the round trips'
// median and longest (the target: under 100 ms), next to the same on a server
// that answers. Also timed: closing the archive while the server is stopped,
// which waits at most ArchiveService::closingWaitMs.
#include "archive/archiveservice.h"
#include "bench/benchapplication.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/postgresserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int samplingMs = 1000;
constexpr int serverWaitMs = 60000;

struct Fixture
{
    QTemporaryDir dir;
    PostgresServer server;
    ArchiveLocation location;
    int files = 0;
    QString why;

    bool ready()
    {
        if (location.isValid())
            return true;
        if (!server.start()) {
            why = server.whyNot();
            return false;
        }
        const QString url = server.createDatabase(QStringLiteral("frozen"));
        if (url.isEmpty()) {
            why = server.whyNot();
            return false;
        }
        location = ArchiveLocation::fromUrl(url);
        return true;
    }

    QString newFile()
    {
        using Implant = AcquisitionFixture::ImplantSpec;
        const QString path = dir.filePath(QStringLiteral("saved/%1.csv").arg(++files));
        AcquisitionFixture::writeFile(
            path, "Dott. Rossi", QStringLiteral("Paziente %1").arg(files),
            {Implant{"36", "IMP-4", "L17", QDateTime(QDate(2024, 3, 5), QTime(9, 7))}});
        return path;
    }
};

Fixture &fixture()
{
    static Fixture made;
    return made;
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Zero-timer round trips on this thread for samplingMs, in milliseconds.
std::vector<double> roundTrips()
{
    std::vector<double> trips;
    QElapsedTimer span;
    span.start();
    while (span.elapsed() < samplingMs) {
        bool ran = false;
        QElapsedTimer trip;
        trip.start();
        QTimer::singleShot(0, qApp, [&ran] { ran = true; });
        while (!ran)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        trips.push_back(trip.nsecsElapsed() / 1e6);
    }
    return trips;
}

void report(benchmark::State &state, std::vector<double> trips, double saveMs)
{
    std::sort(trips.begin(), trips.end());
    state.counters["trips"] = double(trips.size());
    state.counters["median_ms"] = trips[trips.size() / 2];
    state.counters["max_ms"] = trips.back();
    state.counters["save_call_ms"] = saveMs;
}

// One save while the server is frozen (frozen) or answers; the window's
// round trips while the archive works on it.
void saveAndRoundTrip(benchmark::State &state, bool frozen)
{
    Fixture &f = fixture();
    if (!f.ready()) {
        state.SkipWithError(f.why.toStdString().c_str());
        return;
    }
    ArchiveService service([&f] { return f.location; });
    service.start();
    if (!waitFor([&] { return service.isReachable(); }, serverWaitMs)) {
        state.SkipWithError("the archive did not open");
        return;
    }
    std::vector<double> trips;
    double saveMs = 0;
    for (auto _ : state) {
        const QString file = f.newFile();
        if (frozen && !f.server.freeze()) {
            state.SkipWithError("the server cannot be stopped here");
            return;
        }
        QElapsedTimer call;
        call.start();
        service.indexSaved(file);
        saveMs = std::max(saveMs, call.nsecsElapsed() / 1e6);
        const std::vector<double> these = roundTrips();
        trips.insert(trips.end(), these.begin(), these.end());
        if (frozen && service.pendingSaves() != 1)
            state.SkipWithError("the save was indexed while the server was stopped");
        state.PauseTiming();
        if (frozen)
            f.server.thaw();
        waitFor([&] { return service.pendingSaves() == 0; }, serverWaitMs);
        state.ResumeTiming();
    }
    report(state, trips, saveMs);
}

void closeWhileFrozen(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready()) {
        state.SkipWithError(f.why.toStdString().c_str());
        return;
    }
    double closeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto service = std::make_unique<ArchiveService>([&f] { return f.location; });
        service->start();
        waitFor([&] { return service->isReachable(); }, serverWaitMs);
        f.server.freeze();
        service->indexSaved(f.newFile());
        state.ResumeTiming();
        QElapsedTimer closing;
        closing.start();
        service.reset();
        closeMs = std::max(closeMs, closing.nsecsElapsed() / 1e6);
        state.PauseTiming();
        f.server.thaw();
        state.ResumeTiming();
    }
    state.counters["close_ms"] = closeMs;
}
} // namespace

BENCHMARK_CAPTURE(saveAndRoundTrip, frozen_server, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(saveAndRoundTrip, answering_server, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(closeWhileFrozen)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int status = app.runBenchmarks();
    // While the application still runs the tools that stop it.
    fixture().server.stop();
    return status;
}
