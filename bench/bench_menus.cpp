// The menus: the first frame of each screen as it opens, and the frames of the
// chapter carousel while its row slides. Both should stay under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

// The game at its main menu, a few frames in.
struct Game {
    Game() : app(bench_support::headlessOptions(dir.str())) {
        app.start();
        app.frame(0);
        // Half a second at the main menu, as a player's first look takes at least
        // that: the screens' art is drawn ahead meanwhile.
        for (int i = 0; i < 30; ++i) app.frame(kFrame);
    }
    museum::Main& host() { return *app.host(); }
    bench_support::TempDataDir dir;
    app::App app;
};

std::shared_ptr<rt::DisplayObject> screenOf(museum::Main& host, const std::string& name) {
    if (name == "OptionsMenu") return host.options;
    if (name == "ChapterMenu") return host.chapters;
    if (name == "WalktroughScreen") return host.walktrough;
    if (name == "MoreMenu") return host.more;
    if (name == "HowToPlay") return host.howToPlay;
    if (name == "EndScreen") return host.end;
    return host.menu;
}

// Shows a screen over everything, as the options screen opens what it leads to.
void open(museum::Main& host, const std::shared_ptr<rt::DisplayObject>& screen) {
    host.addChild(screen);
    screen->setVisible(true);
}

// Opening a screen whose art has been drawn before: show it, render the frame.
void openScreen(benchmark::State& state, const std::string& name) {
    Game game;
    museum::Main& host = game.host();
    auto screen = screenOf(host, name);
    if (name == "MainMenu") host.menu->setVisible(false);
    game.app.render();
    std::size_t drawn = 0;
    for (auto _ : state) {
        open(host, screen);
        drawn += game.app.render() ? 1 : 0;
        state.PauseTiming();
        screen->setVisible(false);
        game.app.render();
        state.ResumeTiming();
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

// The very first opening in a run, when the screen's art is rasterised for the first time.
void openScreenCold(benchmark::State& state, const std::string& name) {
    std::size_t rasterised = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        museum::Main& host = game->host();
        auto screen = screenOf(host, name);
        if (name == "MainMenu") {
            host.menu->setVisible(false);
            game->app.render();
        }
        const std::size_t r0 = rt::RasterSource::rasterisedCount();
        state.ResumeTiming();
        open(host, screen);
        game->app.render();
        state.PauseTiming();
        rasterised += rt::RasterSource::rasterisedCount() - r0;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["rasterised"] =
        benchmark::Counter(static_cast<double>(rasterised), benchmark::Counter::kAvgIterations);
}

// Clicks an object at the centre of its box, through hit testing.
void click(rt::Stage& stage, rt::DisplayObject* o) {
    rt::Rect b = o->bounds(nullptr);
    stage.pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    stage.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
}

// Every frame of the carousel's slides: next is clicked when a slide has ended
// (the click counts to the frame it starts), up to room 20 and back with prev.
void BM_CarouselSlideFrame(benchmark::State& state) {
    Game game;
    museum::Main& host = game.host();
    click(game.app.stage(), museum::part(*host.menu, "playBtn"));
    auto& carousel = *host.chapters;
    for (int i = 0; i < 10; ++i) game.app.frame(kFrame);
    const int framesPerSlide = static_cast<int>(museum::Carousel::kSlide / kFrame) + 1;
    int frameInSlide = framesPerSlide;
    int dir = +1;
    std::size_t drawn = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (frameInSlide == framesPerSlide) {
            if (carousel.curChapter >= museum::Carousel::kCount - 1) dir = -1;
            if (carousel.curChapter <= 0) dir = +1;
            click(game.app.stage(), museum::part(carousel, dir > 0 ? "next" : "prev"));
            frameInSlide = 0;
        }
        auto rev = game.app.stage().renderedRevision();
        game.app.frame(kFrame);
        if (game.app.stage().renderedRevision() != rev) ++drawn;
        ++frameInSlide;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["focus"] = carousel.curChapter;
}

const char* const kScreens[] = {"MainMenu",  "OptionsMenu", "ChapterMenu", "WalktroughScreen",
                                "MoreMenu",  "HowToPlay",   "EndScreen"};

int registerAll() {
    for (const char* s : kScreens) {
        std::string name = s;
        benchmark::RegisterBenchmark(("BM_OpenScreen/" + name).c_str(),
                                     [name](benchmark::State& st) { openScreen(st, name); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    }
    for (const char* s : kScreens) {
        std::string name = s;
        benchmark::RegisterBenchmark(("BM_OpenScreenCold/" + name).c_str(),
                                     [name](benchmark::State& st) { openScreenCold(st, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    }
    return 0;
}
const int registered = registerAll();

BENCHMARK(BM_CarouselSlideFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(620)  // twenty slides, on and back
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
