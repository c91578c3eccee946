// Room 16's sliding-block board: the frames of a drag (a pointer move, the
// block's collision search and the frame drawn at 960 x 540) and of the snap
// that follows the release, with the board's closeup open.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/rooms/Room16.h"
#include "museum/rooms/room16/CloseupRoom16_5.h"
#include "museum/rooms/room16/UnblockGame.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture : bench_support::GameBench {
    museum::UnblockGame* game = nullptr;
    Fixture() {
        enterRoom(16);
        auto* room = museum::Room16::_instance;
        room->openCloseup(5);
        game = &room->closeup<museum::CloseupRoom16_5>(5).game();
        app.frame(1.0 / 60);
    }
    rt::Point middle(int block) const {
        rt::Rect b = game->blocks.at(block - 1)->bounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
};

// Block 7 (the bottom row's long block) dragged three cells left and back in
// steps of 8 pixels, a frame after each move; the block never leaves its row,
// so every iteration starts from the same board.
void BlockDragFrames(benchmark::State& state) {
    Fixture f;
    constexpr int kSteps = 30;
    double worst = 0;
    for (auto _ : state) {
        rt::Point p = f.middle(7);
        f.app.stage().pointerMove(p.x, p.y);
        f.app.stage().pointerDown(p.x, p.y);
        for (int i = 1; i <= 2 * kSteps; ++i) {
            double x = p.x - 8.0 * (i <= kSteps ? i : 2 * kSteps - i);
            auto t0 = Clock::now();
            f.app.stage().pointerMove(x, p.y);
            f.app.frame(1.0 / 60);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (ms > worst) worst = ms;
            if (i == kSteps && f.game->blocks.at(6)->x() != 0) state.SkipWithError("block 7 did not follow the pointer");
        }
        state.PauseTiming();
        f.app.stage().pointerUp(p.x, p.y);
        for (int i = 0; i < 12; ++i) f.app.frame(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["per_frame_ms"] = benchmark::Counter(2.0 * kSteps * state.iterations() / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BlockDragFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Block 7 let go 30 pixels from its cell: the frames of its snap back.
void BlockSnapFrames(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        rt::Point p = f.middle(7);
        f.app.stage().pointerMove(p.x, p.y);
        f.app.stage().pointerDown(p.x, p.y);
        f.app.stage().pointerMove(p.x - 30, p.y);
        f.app.frame(1.0 / 60);
        f.app.stage().pointerUp(p.x - 30, p.y);
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i) f.app.frame(1.0 / 60);
    }
    state.counters["per_frame_ms"] = benchmark::Counter(10.0 * state.iterations() / 1000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BlockSnapFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
