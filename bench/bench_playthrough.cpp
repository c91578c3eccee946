// A timed playthrough: rooms 1 to 4 from the main menu, as the play script
// tests/play/rooms_1_to_4.play plays them (virtual clock, every frame rendered).
#include <benchmark/benchmark.h>

#include <iostream>

#include "BenchSupport.h"

namespace {

void BM_PlaythroughRooms1To4(benchmark::State& state) {
    const std::string script = std::string(RARORU_SOURCE_ASSETS) + "/../tests/play/rooms_1_to_4.play";
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::TempDataDir dir;
        app::Options o = bench_support::headlessOptions(dir.str());
        o.script = script;
        o.shotsDir = dir.str();
        app::App game(o);
        state.ResumeTiming();
        game.start();
        int rc = game.runScript();
        if (rc != 0) state.SkipWithError("the playthrough script failed");
    }
}
BENCHMARK(BM_PlaythroughRooms1To4)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
