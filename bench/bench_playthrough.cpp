// A timed playthrough: rooms 1 to 4 from the main menu, as the play script
// tests/play/rooms_1_to_4.play plays them (virtual clock, every frame rendered).
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>

#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

#include "BenchSupport.h"

namespace {

void BM_PlaythroughRooms1To4(benchmark::State& state) {
    const std::string script = std::string(RARORU_SOURCE_ASSETS) + "/../tests/play/rooms_1_to_4.play";
    double virtualSeconds = 0, wallSeconds = 0;
    const auto c0 = rt::Stage::frameCounts();
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::TempDataDir dir;
        app::Options o = bench_support::headlessOptions(dir.str());
        o.script = script;
        o.shotsDir = dir.str();
        app::App game(o);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.start();
        int rc = game.runScript();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        virtualSeconds += game.clock().now();
        if (rc != 0) state.SkipWithError("the playthrough script failed");
    }
    const auto c1 = rt::Stage::frameCounts();
    // How many times faster than real time the virtual clock ran.
    state.counters["virtual_s"] = virtualSeconds / double(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
    state.counters["full_frames"] = double(c1.full - c0.full) / double(state.iterations());
    state.counters["part_frames"] = double(c1.partial - c0.partial) / double(state.iterations());
}
BENCHMARK(BM_PlaythroughRooms1To4)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
