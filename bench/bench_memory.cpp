// Peak memory of the running game at the main menu. The game is started once in
// main(), before the benchmark library does anything, so the peak is that of a
// fresh process that did nothing else.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"

namespace {

constexpr int kFrames = 30;  // half a second at 60 Hz

struct Measured {
    double peakMB = -1;      // VmHWM at the main menu
    double residentMB = -1;  // VmRSS at the main menu
    double baselinePeakMB = -1;  // VmHWM before the game started
    double coldStartMs = -1;  // the first start of this process, to the first frame
    bool atMainMenu = false;
    std::string error;
};

Measured measured;

void runGameOnce() {
    measured.baselinePeakMB = bench_support::procStatusMB("VmHWM");
    try {
        bench_support::TempDataDir dir;
        const auto t0 = std::chrono::steady_clock::now();
        app::App a(bench_support::headlessOptions(dir.str()));
        a.start();
        a.frame(0);
        measured.coldStartMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        for (int i = 0; i < kFrames; ++i) a.frame(1.0 / 60);
        measured.atMainMenu = bench_support::atMainMenu(a);
        measured.peakMB = bench_support::procStatusMB("VmHWM");
        measured.residentMB = bench_support::procStatusMB("VmRSS");
    } catch (const std::exception& e) {
        measured.error = e.what();
    }
}

void BM_PeakMemoryAtMainMenu(benchmark::State& state) {
    // The measuring was done in main(); the loop only satisfies the library.
    for (auto _ : state) benchmark::ClobberMemory();
    if (!measured.error.empty()) return state.SkipWithError(measured.error.c_str());
    if (!measured.atMainMenu) return state.SkipWithError("the game is not at the main menu");
    state.counters["peak_MB"] = measured.peakMB;
    state.counters["rss_MB"] = measured.residentMB;
    state.counters["before_start_peak_MB"] = measured.baselinePeakMB;
    state.counters["cold_start_ms"] = measured.coldStartMs;
}
BENCHMARK(BM_PeakMemoryAtMainMenu)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    runGameOnce();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
