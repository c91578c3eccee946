// Start-up: from nothing to the first presented frame of the main menu, and the
// sound bank's registration on its own.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "museum/FXSounds.h"
#include "runtime/display/Raster.h"
#include "runtime/media/SoundLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_StartupToMainMenu(benchmark::State& state) {
    std::size_t rasterised = 0;
    for (auto _ : state) {
        bench_support::TempDataDir dir;  // a first start every time
        const std::size_t r0 = rt::RasterSource::rasterisedCount();
        const auto t0 = Clock::now();
        auto a = std::make_unique<app::App>(bench_support::headlessOptions(dir.str()));
        a->start();
        a->frame(0);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        rasterised += rt::RasterSource::rasterisedCount() - r0;
        if (!bench_support::atMainMenu(*a)) {
            state.SkipWithError("the first frame does not show the main menu");
            break;
        }
        a.reset();  // shutting down is not part of start-up
    }
    state.counters["rasterised"] =
        benchmark::Counter(static_cast<double>(rasterised), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// What FXSounds::init asks of the library: every name of the bank, in a fresh library.
void BM_RegisterSoundBank(benchmark::State& state) {
    const std::string sounds = app::findAssets("") + "/sounds";
    const auto names = museum::FXSounds::names();
    for (auto _ : state) {
        rt::SoundLibrary library(sounds);
        for (std::string_view name : names) benchmark::DoNotOptimize(library.create(std::string(name)));
    }
    state.counters["sounds"] = static_cast<double>(names.size());
}
BENCHMARK(BM_RegisterSoundBank)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Wall seconds from starting a program to its exit, or (with `until`) to the
// moment it writes that text on its standard error; -1 if it failed.
double runProgram(const std::vector<std::string>& args, const std::string& until = "") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    double seen = -1;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, std::size_t(n));
        if (seen < 0 && !until.empty() && text.find(until) != std::string::npos)
            seen = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double end = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return until.empty() ? end : seen;
}

// A whole process, dynamic linking and font set-up included: the game from exec
// to its first main-menu frame (as its debug log reports it), against the
// minimal program on the same libraries from exec to exit, run in turns.
void BM_ProcessStartVsMinimal(benchmark::State& state) {
    bench_support::TempDataDir dir;
    const std::string script = dir.str() + "/menu.play";
    std::ofstream(script) << "expect screen MainMenu\n";
    const std::string svg = app::findAssets("") + "/art/ui/MainMenu.svg";
    double game = 0, minimal = 0;
    for (auto _ : state) {
        double m = runProgram({MINIMAL_START, svg});
        double g = runProgram({RARORU_BINARY, "--headless", "--script", script, "--data-dir", dir.str() + "/data",
                               "--promo-server", "http://127.0.0.1:9", "--debug"},
                              "First frame shown");
        if (m < 0 || g < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(g);
        game += g;
        minimal += m;
    }
    state.counters["minimal_ms"] = 1000 * minimal / double(state.iterations());
    state.counters["ratio"] = game / minimal;
}
BENCHMARK(BM_ProcessStartVsMinimal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
