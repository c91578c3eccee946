// Creating a room with all its closeups (what the game does when a chapter is
// chosen), and the frames of its zoom-in and zoom-out.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/Room.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/display/DisplayObject.h"

namespace {

using Clock = std::chrono::steady_clock;

// The rooms built so far.
void everyRoom(benchmark::internal::Benchmark* b) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16}) b->Arg(n);
}

// A new game at the main menu, in its own data folder, ready for gotoRoom.
struct Fixture {
    bench_support::TempDataDir dir;
    app::App app{bench_support::headlessOptions(dir.str())};
    Fixture() {
        app.start();
        app.frame(0);
        app.host()->gotoGame();
    }
};

// The first creation of room N in a run: the art files are read and measured too.
void RoomFirstCreation(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>();
        state.ResumeTiming();
        auto t0 = Clock::now();
        bool ok = f->app.host()->game->gotoRoom(room);
        f->app.render();  // the first frame of the zoom-in
        auto t1 = Clock::now();
        if (!ok) state.SkipWithError("the room could not be created");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RoomFirstCreation)->Apply(everyRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Entering room 1 again in the same run (a replay from the carousel).
void RoomOneAgain(benchmark::State& state) {
    Fixture f;
    f.app.host()->game->gotoRoom(1);
    for (auto _ : state) {
        f.app.host()->game->gotoRoom(1);
        f.app.render();
    }
}
BENCHMARK(RoomOneAgain)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Every frame of the zoom-in (0.8 s at 60 frames a second) and of the zoom-out of room N.
void ZoomFrames(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.app.host()->game->gotoRoom(room);
        f.app.render();
        state.ResumeTiming();
        for (int i = 0; i < 48; ++i) f.app.frame(1.0 / 60);
        state.PauseTiming();
        f.app.frame(0.5);
        f.app.host()->game->room->roomReady();
        f.app.render();
        state.ResumeTiming();
        for (int i = 0; i < 47; ++i) f.app.frame(1.0 / 60);  // stops short of the next room
    }
    state.counters["frames"] = benchmark::Counter(95.0 * state.iterations());
    state.counters["per_frame_ms"] =
        benchmark::Counter(95.0 * state.iterations() / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ZoomFrames)->Apply(everyRoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every frame of an item's flight into the inventory (0.6 s) over room N: what
// each pick-up and combination of a room costs while it animates.
void ItemFlightFrames(benchmark::State& state) {
    Fixture f;
    f.app.host()->game->gotoRoom(static_cast<int>(state.range(0)));
    for (int i = 0; i < 90; ++i) f.app.frame(1.0 / 60);  // past the zoom-in and any prompt's entrance
    for (auto _ : state) {
        state.PauseTiming();
        museum::Inventory::_instance->clearAll();
        museum::Inventory::addItem("ItemRock", 300, 300);
        state.ResumeTiming();
        for (int i = 0; i < 36; ++i) f.app.frame(1.0 / 60);
    }
    state.counters["per_frame_ms"] =
        benchmark::Counter(36.0 * state.iterations() / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ItemFlightFrames)->Apply(everyRoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of room 1 in which only the narrator moves (its welcome, after the
// zoom-in): composed from the damage of the narrator's frames alone.
void NarratorFrame(benchmark::State& state) {
    Fixture f;
    f.app.host()->game->gotoRoom(1);
    for (int i = 0; i < 90; ++i) f.app.frame(1.0 / 60);  // the zoom-in is over
    auto* intro = f.app.host()->game->intro.get();
    if (!intro || !intro->visibleOnStage()) {
        state.SkipWithError("the narrator is not shown");
        return;
    }
    const auto c0 = rt::Stage::frameCounts();
    for (auto _ : state) f.app.frame(1.0 / 60);
    const auto c1 = rt::Stage::frameCounts();
    const double frames = double(c1.full + c1.partial - c0.full - c0.partial);
    state.counters["composed"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["full"] = benchmark::Counter(double(c1.full - c0.full), benchmark::Counter::kAvgIterations);
    state.counters["pixels"] = benchmark::Counter(double(c1.pixels - c0.pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(NarratorFrame)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
