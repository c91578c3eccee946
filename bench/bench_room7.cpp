// Room 7's painting: the frame in which two pieces are exchanged (the board is
// photographed again and the room's copy replaced) and the frame that selects
// a piece, both drawn at 960 x 540 with the painting's closeup open.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/rooms/Room7.h"
#include "museum/rooms/room7/CloseupRoom7_5.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture : bench_support::GameBench {
    museum::CloseupRoom7_5* painting = nullptr;
    Fixture() {
        enterRoom(7);
        auto* room = museum::Room7::_instance;
        room->openCloseup(5);
        painting = &room->closeup<museum::CloseupRoom7_5>(5);
        app.frame(1.0 / 60);
    }
    void tapPiece(int i) {
        rt::Rect b = painting->bitmaps.at(i)->bounds(nullptr);
        app.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        app.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
};

// One frame each: select piece 0, then exchange it with piece 1 (two pieces
// that are never both home, so the board is never solved by the run).
void PaintingSwapFrames(benchmark::State& state) {
    Fixture f;
    double select = 0, swap = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.tapPiece(0);
        f.app.frame(1.0 / 60);
        auto t1 = Clock::now();
        f.tapPiece(1);
        f.app.frame(1.0 / 60);
        auto t2 = Clock::now();
        select += std::chrono::duration<double, std::milli>(t1 - t0).count();
        swap += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count() / 2);
    }
    state.counters["select_ms"] = select / state.iterations();
    state.counters["swap_ms"] = swap / state.iterations();
    if (f.painting->solved()) state.SkipWithError("the board was solved during the run");
}
BENCHMARK(PaintingSwapFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
