// Peak memory of the running game at the main menu. The game is started once in
// main(), before the benchmark library does anything, so the peak is that of a
// fresh process that did nothing else.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "BenchSupport.h"

namespace {

constexpr int kFrames = 30;  // half a second at 60 Hz

struct Measured {
    double peakMB = -1;      // VmHWM at the main menu
    double residentMB = -1;  // VmRSS at the main menu
    double baselinePeakMB = -1;  // VmHWM before the game started
    double coldStartMs = -1;  // the first start of this process, to the first frame
    bool atMainMenu = false;
    std::string error;
};

Measured measured;

// Peak memory of a fresh process that plays a script of tests/play, from the
// main menu: measured in a child process, so that each run starts from nothing.
double peakAfterScript(const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double peak = -1;
        try {
            bench_support::TempDataDir dir;
            app::Options o = bench_support::headlessOptions(dir.str());
            o.script = std::string(RARORU_SOURCE_ASSETS) + "/../tests/play/" + name;
            o.shotsDir = dir.str();
            app::App a(o);
            a.start();
            std::cout.setstate(std::ios::failbit);  // the script's show lines
            if (a.runScript() == 0) peak = bench_support::procStatusMB("VmHWM");
        } catch (const std::exception&) {
        }
        ssize_t n = write(fds[1], &peak, sizeof peak);
        _exit(n == sizeof peak ? 0 : 1);
    }
    close(fds[1]);
    double peak = -1;
    if (pid < 0 || read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return peak;
}

double peakRoom1 = -1, peakRooms1To4 = -1, peakRooms1To9 = -1;

void runGameOnce() {
    measured.baselinePeakMB = bench_support::procStatusMB("VmHWM");
    try {
        bench_support::TempDataDir dir;
        const auto t0 = std::chrono::steady_clock::now();
        app::App a(bench_support::headlessOptions(dir.str()));
        a.start();
        a.frame(0);
        measured.coldStartMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        for (int i = 0; i < kFrames; ++i) a.frame(1.0 / 60);
        measured.atMainMenu = bench_support::atMainMenu(a);
        measured.peakMB = bench_support::procStatusMB("VmHWM");
        measured.residentMB = bench_support::procStatusMB("VmRSS");
    } catch (const std::exception& e) {
        measured.error = e.what();
    }
}

void BM_PeakMemoryAtMainMenu(benchmark::State& state) {
    // The measuring was done in main(); the loop only satisfies the library.
    for (auto _ : state) benchmark::ClobberMemory();
    if (!measured.error.empty()) return state.SkipWithError(measured.error.c_str());
    if (!measured.atMainMenu) return state.SkipWithError("the game is not at the main menu");
    state.counters["peak_MB"] = measured.peakMB;
    state.counters["rss_MB"] = measured.residentMB;
    state.counters["before_start_peak_MB"] = measured.baselinePeakMB;
    state.counters["cold_start_ms"] = measured.coldStartMs;
}
BENCHMARK(BM_PeakMemoryAtMainMenu)->Iterations(1);

// Rooms played in one run keep no pixels of the rooms left: the peak after rooms
// 1 to 4 stays near that after room 1 alone. Rooms 1 to 9 show the trend.
void BM_PeakMemoryAfterRooms(benchmark::State& state) {
    for (auto _ : state) benchmark::ClobberMemory();
    if (peakRoom1 < 0 || peakRooms1To4 < 0) return state.SkipWithError("a play script failed");
    state.counters["room1_peak_MB"] = peakRoom1;
    state.counters["rooms1to4_peak_MB"] = peakRooms1To4;
    state.counters["ratio"] = peakRooms1To4 / peakRoom1;
    if (peakRooms1To9 > 0) {
        state.counters["rooms1to9_peak_MB"] = peakRooms1To9;
        state.counters["ratio_1to9"] = peakRooms1To9 / peakRoom1;
    }
}
BENCHMARK(BM_PeakMemoryAfterRooms)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    peakRoom1 = peakAfterScript("room1.play");
    peakRooms1To4 = peakAfterScript("rooms_1_to_4.play");
    peakRooms1To9 = peakAfterScript("rooms_1_to_9.play");
    runGameOnce();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
