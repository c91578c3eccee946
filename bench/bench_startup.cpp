// Start-up: from nothing to the first presented frame of the main menu, and the
// sound bank's registration on its own.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "museum/FXSounds.h"
#include "runtime/display/Raster.h"
#include "runtime/media/SoundLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_StartupToMainMenu(benchmark::State& state) {
    std::size_t rasterised = 0;
    for (auto _ : state) {
        bench_support::TempDataDir dir;  // a first start every time
        const std::size_t r0 = rt::RasterSource::rasterisedCount();
        const auto t0 = Clock::now();
        auto a = std::make_unique<app::App>(bench_support::headlessOptions(dir.str()));
        a->start();
        a->frame(0);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        rasterised += rt::RasterSource::rasterisedCount() - r0;
        if (!bench_support::atMainMenu(*a)) {
            state.SkipWithError("the first frame does not show the main menu");
            break;
        }
        a.reset();  // shutting down is not part of start-up
    }
    state.counters["rasterised"] =
        benchmark::Counter(static_cast<double>(rasterised), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// What FXSounds::init asks of the library: every name of the bank, in a fresh library.
void BM_RegisterSoundBank(benchmark::State& state) {
    const std::string sounds = app::findAssets("") + "/sounds";
    const auto names = museum::FXSounds::names();
    for (auto _ : state) {
        rt::SoundLibrary library(sounds);
        for (std::string_view name : names) benchmark::DoNotOptimize(library.create(std::string(name)));
    }
    state.counters["sounds"] = static_cast<double>(names.size());
}
BENCHMARK(BM_RegisterSoundBank)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
