// Room 19's frames that move at 960 x 540: a rune's whole glow on the wall of
// runes (up in a second, down in half a second), a step of the film under the
// viewer's window, and a hop of the television game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room19.h"
#include "museum/rooms/room19/CloseupRoom19_1.h"
#include "museum/rooms/room19/CloseupRoom19_3.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture : bench_support::GameBench {
    museum::Room19* room = nullptr;
    explicit Fixture(int closeup) {
        enterRoom(19);
        room = museum::Room19::_instance;
        app.host()->game->intro->setVisible(false);
        room->openCloseup(closeup);
        app.frame(1.0 / 60);
    }
};

// Every frame of one rune's glow (rune 3, not in the order, so the wall never opens).
void RuneGlowFrames(benchmark::State& state) {
    Fixture f(7);
    auto* rune = museum::part(*f.room->closeups.at(6), "s3");
    double worst = 0;
    for (auto _ : state) {
        f.tap(rune);
        for (int i = 0; i < 96; ++i) {
            auto t0 = Clock::now();
            f.app.frame(1.0 / 60);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (i == 30 && rune->alpha() == 0) state.SkipWithError("the rune did not light");
        }
        if (rune->alpha() != 0) state.SkipWithError("the rune is still glowing");
    }
    state.counters["per_frame_ms"] =
        benchmark::Counter(96.0 * state.iterations() / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(RuneGlowFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of the film stepping left (back to its start when it reaches the end of its run).
void FilmStepFrame(benchmark::State& state) {
    Fixture f(1);
    auto& viewer = f.room->closeup<museum::CloseupRoom19_1>(1);
    for (auto _ : state) {
        if (viewer.film->x() <= museum::CloseupRoom19_1::kMinX) viewer.film->setX(museum::CloseupRoom19_1::kStartX);
        f.tap(viewer.filmBtnL);
        f.app.frame(1.0 / 60);
    }
}
BENCHMARK(FilmStepFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of a piece hopping on the television, with the game put back each time.
void GameHopFrame(benchmark::State& state) {
    Fixture f(3);
    auto& tv = f.room->closeup<museum::CloseupRoom19_3>(3);
    museum::Inventory::addItem("ItemCable", 400, 300);
    f.frames(60);
    f.tap(museum::Inventory::objectOfType("ItemCable"));
    f.tap(tv.tvBtn);
    f.app.frame(1.0 / 60);
    if (!tv.gameOn()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        f.tap(tv.buttons[2]);
        f.app.frame(1.0 / 60);
        state.PauseTiming();
        f.tap(tv.resetBtn);
        f.app.frame(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(GameHopFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
