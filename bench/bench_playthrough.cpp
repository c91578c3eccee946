// A timed playthrough: rooms 1 to 4 from the main menu, as the play script
// tests/play/rooms_1_to_4.play plays them (virtual clock, every frame rendered).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

#include "BenchSupport.h"

namespace {

// A mirror store of about this many bytes left by earlier runs (0: none).
void putMirror(const std::string& dataDir, std::size_t bytes) {
    if (bytes == 0) return;
    nlohmann::json store = nlohmann::json::object();
    for (std::size_t i = 0; store.dump().size() < bytes; ++i) store["key" + std::to_string(i)] = std::string(1000, 'v');
    std::ofstream(dataDir + "/com.varnook.Raroru.kv", std::ios::binary) << store.dump();
}

// Arg: the size of the mirror store in bytes at the start.
void BM_PlaythroughRooms1To4(benchmark::State& state) {
    const std::string script = std::string(RARORU_SOURCE_ASSETS) + "/../tests/play/rooms_1_to_4.play";
    double virtualSeconds = 0, wallSeconds = 0;
    const auto c0 = rt::Stage::frameCounts();
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::TempDataDir dir;
        putMirror(dir.str(), static_cast<std::size_t>(state.range(0)));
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
BENCHMARK(BM_PlaythroughRooms1To4)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
