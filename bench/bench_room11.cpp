// Room 11's altar: the frames in which the fifth relic fades in on its base
// (the first order just set) and those of a relic taken back off a base and
// flying to the inventory, drawn at 960 x 540 with the altar's closeup open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room11.h"
#include "museum/rooms/room11/CloseupRoom11_5.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture : bench_support::GameBench {
    museum::CloseupRoom11_5* altar = nullptr;
    // A fresh room 11 with the altar open and relics 1 to 4 in hand.
    void enter() {
        enterRoom(11);
        auto* room = museum::Room11::_instance;
        room->openCloseup(5);
        altar = &room->closeup<museum::CloseupRoom11_5>(5);
        for (int n = 1; n <= 4; ++n) museum::Inventory::addItem("ItemRelic" + std::to_string(n), 300, 300);
        frames(40);
    }
    void place(int relic, int base) {
        tap(museum::Inventory::objectOfType("ItemRelic" + std::to_string(relic)));
        tap(museum::part(*altar, "b" + std::to_string(base)));
    }
};

// Frame by frame: the click that sets the last relic of the first order and
// the 0.6 s fade of the fifth relic, then the click that takes relic 4 back
// off base 1 and its 0.6 s flight.
void AltarFrames(benchmark::State& state) {
    Fixture f;
    double worst = 0, total = 0;
    long frames = 0;
    auto timed = [&](auto&& step) {
        auto t0 = Clock::now();
        step();
        f.app.frame(1.0 / 60);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
        return ms;
    };
    for (auto _ : state) {
        state.PauseTiming();
        f.enter();
        f.place(4, 1);
        f.place(2, 2);
        f.place(1, 3);
        f.app.frame(1.0 / 60);
        state.ResumeTiming();
        double sum = timed([&] { f.place(3, 4); });
        for (int i = 0; i < 36; ++i) sum += timed([] {});
        sum += timed([&] { f.tap(museum::part(*f.altar, "b1")); });
        for (int i = 0; i < 36; ++i) sum += timed([] {});
        state.SetIterationTime(sum / 1000.0);
        if (!f.altar->relic5Shown()) state.SkipWithError("the fifth relic was not called forth");
    }
    state.counters["per_frame_ms"] = total / std::max(1L, frames);
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(AltarFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
