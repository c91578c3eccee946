// Frames of the main menu: a full repaint at 960 x 540 and at 1920 x 1080, and an
// idle frame, where nothing changed and nothing may be drawn.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game at its main menu, settled at the given output scale: the first frame at
// a scale rasterises the art, so a few frames are played before anything is measured.
struct MainMenuAt {
    explicit MainMenuAt(double scale) : app(bench_support::headlessOptions(dir.str())) {
        app.start();
        app.stage().setOutputScale(scale);
        app.frame(0);
        for (int i = 0; i < 10; ++i) app.frame(kFrame);
    }
    bench_support::TempDataDir dir;
    app::App app;
};

void fullFrame(benchmark::State& state, double scale) {
    MainMenuAt game(scale);
    if (!bench_support::atMainMenu(game.app)) {
        state.SkipWithError("not at the main menu");
        return;
    }
    const auto [width, height] = bench_support::presentedSize(game.app, game.dir.str() + "/frame.png");
    // A full frame: every pixel composed again (frames normally compose only
    // what changed), into a surface of the presented size.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const std::size_t r0 = rt::RasterSource::rasterisedCount();
    std::size_t drawn = 0;
    for (auto _ : state) drawn += game.app.stage().renderTo(surface, true) ? 1 : 0;
    cairo_surface_destroy(surface);
    state.counters["rasterised"] = benchmark::Counter(
        static_cast<double>(rt::RasterSource::rasterisedCount() - r0), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void BM_FullFrame960x540(benchmark::State& state) { fullFrame(state, 1); }
void BM_FullFrame1920x1080(benchmark::State& state) { fullFrame(state, 2); }

// frame(1/60) at the main menu with nothing moving: the clock ticks, nothing is
// rasterised and nothing is composited.
void BM_IdleFrame(benchmark::State& state) {
    MainMenuAt game(1);
    if (!bench_support::atMainMenu(game.app)) {
        state.SkipWithError("not at the main menu");
        return;
    }
    const std::size_t r0 = rt::RasterSource::rasterisedCount();
    std::size_t drawn = 0;
    for (auto _ : state) {
        const auto rev = game.app.stage().renderedRevision();
        game.app.frame(kFrame);
        // The frame renders only if the tree changed; a render bumps the stage's revision.
        if (game.app.stage().renderedRevision() != rev) ++drawn;
    }
    state.counters["rasterised"] = benchmark::Counter(
        static_cast<double>(rt::RasterSource::rasterisedCount() - r0), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_FullFrame960x540)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullFrame1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
