// A timed playthrough: rooms 1 to 4 from the main menu, as the play script
// tests/play/rooms_1_to_4.play plays them (virtual clock, every frame rendered).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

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
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::TempDataDir dir;
        putMirror(dir.str(), static_cast<std::size_t>(state.range(0)));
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
BENCHMARK(BM_PlaythroughRooms1To4)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
