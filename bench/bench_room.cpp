// Creating a room with all its closeups (what the game does when a chapter is
// chosen), and the frames of its zoom-in and zoom-out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "museum/Game.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room12.h"
#include "museum/rooms/Room20.h"
#include "museum/rooms/room20/CloseupRoom20_4.h"
#include "museum/rooms/room12/CloseupRoom12_4.h"
#include "museum/rooms/Room17.h"
#include "museum/rooms/room17/CloseupRoom17_5.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/display/DisplayObject.h"

namespace {

using Clock = std::chrono::steady_clock;

// The rooms built so far.
void everyRoom(benchmark::internal::Benchmark* b) {
    for (int n = 1; n <= 20; ++n) b->Arg(n);
}

// A new game at the main menu, in its own data folder, ready for gotoRoom.
using Fixture = bench_support::GameBench;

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

// Room 12's painting and safe at 960 x 540: every frame from the last stroke
// traced to the painting gone (the second before it comes away, the keypad
// showing, the painting dropping and fading), and the frames of digit presses
// that turn the dial (a code that never opens).
void Room12PaintingAndDialFrames(benchmark::State& state) {
    Fixture f;
    auto tapAt = [&f](rt::Point p) {
        f.app.stage().pointerDown(p.x, p.y);
        f.app.stage().pointerUp(p.x, p.y);
    };
    auto middle = [](const rt::DisplayObject& o) {
        if (o.hitArea()) {
            const rt::Rect& r = *o.hitArea();
            return o.localToGlobal({r.x + r.w / 2, r.y + r.h / 2});
        }
        rt::Rect b = o.bounds(nullptr);
        return rt::Point{b.x + b.w / 2, b.y + b.h / 2};
    };
    double fallSum = 0, fallMax = 0, dialSum = 0, dialMax = 0;
    long fallFrames = 0, dialFrames = 0;
    for (auto _ : state) {
        f.enterRoom(12);
        auto* room = museum::Room12::_instance;
        room->openCloseup(4);
        auto& wall = room->closeup<museum::CloseupRoom12_4>(4);
        museum::Inventory::addItem("ItemMarker", 400, 300);
        for (int i = 0; i < 40; ++i) f.app.frame(1.0 / 60);
        for (int k = 1; k <= 6; ++k) {
            tapAt(middle(*museum::Inventory::objectOfType("ItemMarker")));
            tapAt(middle(*museum::part(wall, "p" + std::to_string(k))));
            f.app.frame(1.0 / 60);
        }
        if (!wall.fallPending()) {
            state.SkipWithError("the painting was not traced");
            return;
        }
        double iter = 0;
        for (int i = 0; i < 102; ++i) {  // the second before the painting comes away, its fall and a little after
            auto t0 = Clock::now();
            f.app.frame(1.0 / 60);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            fallSum += ms, fallMax = std::max(fallMax, ms), iter += ms, ++fallFrames;
        }
        if (!wall.fallen()) {
            state.SkipWithError("the painting did not come away");
            return;
        }
        for (int d : {1, 3, 4, 6, 8, 9, 0, 1, 3, 4}) {
            tapAt(middle(*museum::part(wall, "b" + std::to_string(d))));
            auto t0 = Clock::now();
            f.app.frame(1.0 / 60);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            dialSum += ms, dialMax = std::max(dialMax, ms), iter += ms, ++dialFrames;
        }
        if (wall.unlocked()) state.SkipWithError("the safe opened during the run");
        if (museum::part(wall, "circle")->rotation() != wall.angleTo(*museum::part(wall, "b4")))
            state.SkipWithError("the dial did not follow the presses");
        state.SetIterationTime(iter / 1000.0 / 112);
    }
    state.counters["fall_frame_ms"] = fallSum / std::max(1L, fallFrames);
    state.counters["fall_max_ms"] = fallMax;
    state.counters["dial_frame_ms"] = dialSum / std::max(1L, dialFrames);
    state.counters["dial_max_ms"] = dialMax;
}
BENCHMARK(Room12PaintingAndDialFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

// Room 17's jigsaw at 960 x 540: every frame of dragging each of the 22 loose
// pieces from its random start to its place (twenty frames a piece, the pointer
// moving each frame), the drop and snap included.
void Room17JigsawDragFrames(benchmark::State& state) {
    Fixture f;
    double sum = 0, worst = 0;
    long frames = 0;
    for (auto _ : state) {
        f.enterRoom(17);
        auto* room = museum::Room17::_instance;
        room->openCloseup(5);
        auto& piano = room->closeup<museum::CloseupRoom17_5>(5);
        piano.puzzle->setVisible(true);
        for (int i = 0; i < 40; ++i) f.app.frame(1.0 / 60);
        double iter = 0;
        long iterFrames = 0;
        for (int n = 1; n <= museum::CloseupRoom17_5::kPieces; ++n) {
            if (n == 6 || n == 19) continue;
            rt::DisplayObject* p = piano.piece(n);
            piano.board->setChildIndex(p, piano.board->numChildren() - 1);  // on top of the heap, to be pressed
            rt::Point from = p->localToGlobal({0, 0});
            rt::Point to = piano.board->localToGlobal(piano.home(n));
            f.app.stage().pointerMove(from.x, from.y);
            f.app.stage().pointerDown(from.x, from.y);
            for (int i = 1; i <= 20; ++i) {
                double x = from.x + (to.x - from.x) * i / 20, y = from.y + (to.y - from.y) * i / 20;
                auto t0 = Clock::now();
                f.app.stage().pointerMove(x, y);
                if (i == 20) f.app.stage().pointerUp(x, y);
                f.app.frame(1.0 / 60);
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                sum += ms, worst = std::max(worst, ms), iter += ms, ++frames, ++iterFrames;
            }
        }
        if (piano.placed() != museum::CloseupRoom17_5::kLoose) {
            state.SkipWithError("the loose pieces did not all snap home");
            return;
        }
        state.SetIterationTime(iter / 1000.0 / static_cast<double>(iterFrames));
    }
    state.counters["drag_frame_ms"] = sum / std::max(1L, frames);
    state.counters["drag_max_ms"] = worst;
}
BENCHMARK(Room17JigsawDragFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
// Room 20's window lock at 960 x 540: every frame of the pieces dragged across
// the board (pointer moves each frame), and the frames of the helicopter coming
// down over the pad.
void Room20DragAndHelicopterFrames(benchmark::State& state) {
    Fixture f;
    double dragSum = 0, dragMax = 0, heliSum = 0, heliMax = 0;
    long dragFrames = 0, heliFrames = 0;
    auto timed = [&f](double& sum, double& mx, long& n) {
        auto t0 = Clock::now();
        f.app.frame(1.0 / 60);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        sum += ms, mx = std::max(mx, ms), ++n;
        return ms;
    };
    for (auto _ : state) {
        f.enterRoom(20);
        auto* room = museum::Room20::_instance;
        room->openCloseup(4);
        auto& wall = room->closeup<museum::CloseupRoom20_4>(4);
        museum::Inventory::addItem("ItemKeyRoom20", 400, 300);
        for (int i = 0; i < 40; ++i) f.app.frame(1.0 / 60);
        auto tapMiddle = [&f](const rt::DisplayObject& o) {
            rt::Rect b = o.bounds(nullptr);
            f.app.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
            f.app.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
        };
        tapMiddle(*museum::Inventory::objectOfType("ItemKeyRoom20"));
        tapMiddle(*wall.find("p5"));
        if (!wall.unlocked()) {
            state.SkipWithError("the key did not go in");
            return;
        }
        double iter = 0;
        // The key piece down and up, the long piece right and back, 30 frames a pull.
        const struct { int piece; double dx, dy; } pulls[] = {{5, 0, 112}, {5, 0, -112}, {5, 224, 0}, {5, -224, 0}};
        for (int round = 0; round < 3; ++round)
            for (auto& pull : pulls) {
                rt::Rect b = wall.find("p" + std::to_string(pull.piece))->bounds(nullptr);
                double x = b.x + b.w / 2, y = b.y + b.h / 2;
                f.app.stage().pointerDown(x, y);
                for (int i = 1; i <= 30; ++i) {
                    f.app.stage().pointerMove(x + pull.dx * i / 30, y + pull.dy * i / 30);
                    iter += timed(dragSum, dragMax, dragFrames);
                }
                f.app.stage().pointerUp(x + pull.dx, y + pull.dy);
                iter += timed(dragSum, dragMax, dragFrames);
            }
        room->goBack();
        for (int i = 0; i < 10; ++i) f.app.frame(1.0 / 60);
        room->exitRoom();
        for (int i = 0; i < 45; ++i) iter += timed(heliSum, heliMax, heliFrames);
        if (!room->heliBtn->visible()) state.SkipWithError("the helicopter did not land");
        state.SetIterationTime(iter / 1000.0 / (dragFrames + heliFrames) * 1.0);
    }
    state.counters["drag_frame_ms"] = dragSum / std::max(1L, dragFrames);
    state.counters["drag_max_ms"] = dragMax;
    state.counters["heli_frame_ms"] = heliSum / std::max(1L, heliFrames);
    state.counters["heli_max_ms"] = heliMax;
}
BENCHMARK(Room20DragAndHelicopterFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace


BENCHMARK_MAIN();
