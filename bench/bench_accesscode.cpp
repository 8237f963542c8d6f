// Time to check a typed access code against the stored records: the GUI
// thread (and with it the meter poll) waits this long after every attempt.
// Target: a wrong code, which is checked against both levels, well under
// 250 ms, so that the prompt still feels immediate.
#include "settings/accesscode.h"
#include "settings/accesscodeverifier.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FactoryStandardCode(benchmark::State &state)
{
    const AccessCode standard = AccessCodeVerifier::defaultCode(AccessCodeVerifier::StandardLevel);
    for (auto _ : state)
        benchmark::DoNotOptimize(standard.matches(QStringLiteral("7150")));
}
BENCHMARK(BM_FactoryStandardCode)->Unit(benchmark::kMillisecond);

// A wrong code runs both levels' derivations.
void BM_WrongCodeBothLevels(benchmark::State &state)
{
    const AccessCode standard = AccessCodeVerifier::defaultCode(AccessCodeVerifier::StandardLevel);
    const AccessCode service = AccessCodeVerifier::defaultCode(AccessCodeVerifier::ServiceLevel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(standard.matches(QStringLiteral("1234")));
        benchmark::DoNotOptimize(service.matches(QStringLiteral("1234")));
    }
}
BENCHMARK(BM_WrongCodeBothLevels)->Unit(benchmark::kMillisecond);

void BM_Pbkdf2PerIteration(benchmark::State &state)
{
    const QByteArray salt(AccessCode::kSaltLength, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AccessCode::pbkdf2Sha256("7150", salt, 1000, AccessCode::kKeyLength));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Pbkdf2PerIteration);

} // namespace

BENCHMARK_MAIN();
