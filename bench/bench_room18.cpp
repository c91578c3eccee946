// Room 18's frames that change at a click, drawn at 960 x 540: the oven's
// control panel opening and closing over the oven, a temperature step on its
// display, and a digit of the drawer lock turning on the bench.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room18.h"
#include "museum/rooms/room18/CloseupRoom18_2.h"
#include "runtime/display/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture : bench_support::GameBench {
    museum::Room18* room = nullptr;
    explicit Fixture(int closeup) {
        enterRoom(18);
        room = museum::Room18::_instance;
        room->openCloseup(closeup);
        app.frame(1.0 / 60);
    }
};

// One frame each: the panel opens, the temperature steps (never with power,
// so the oven stays as it is), the panel closes through Back.
void OvenPanelFrames(benchmark::State& state) {
    Fixture f(2);
    auto& oven = f.room->closeup<museum::CloseupRoom18_2>(2);
    auto* ovenBtn = museum::part(oven, "ovenBtn");
    auto* tempBtn = museum::part(*museum::part<rt::Container>(oven, "ovenControls"), "tempBtn");
    double open = 0, step = 0, close = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.tap(ovenBtn);
        f.app.frame(1.0 / 60);
        auto t1 = Clock::now();
        f.tap(tempBtn);
        f.app.frame(1.0 / 60);
        auto t2 = Clock::now();
        f.room->goBack();
        f.app.frame(1.0 / 60);
        auto t3 = Clock::now();
        open += std::chrono::duration<double, std::milli>(t1 - t0).count();
        step += std::chrono::duration<double, std::milli>(t2 - t1).count();
        close += std::chrono::duration<double, std::milli>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count() / 3);
    }
    state.counters["open_ms"] = open / state.iterations();
    state.counters["step_ms"] = step / state.iterations();
    state.counters["close_ms"] = close / state.iterations();
    if (oven.ovenState != "onEmpty") state.SkipWithError("the oven changed state during the run");
}
BENCHMARK(OvenPanelFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of a lock digit turning (the second digit only, so the lock never opens).
void DrawerDigitFrame(benchmark::State& state) {
    Fixture f(3);
    auto* digit = museum::part(*f.room->closeups.at(2), "d2");
    for (auto _ : state) {
        f.tap(digit);
        f.app.frame(1.0 / 60);
    }
    if (f.room->drawer->visible()) state.SkipWithError("the drawer opened during the run");
}
BENCHMARK(DrawerDigitFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
