// Peak memory at the main menu with the more-games list fed by a promotion server:
// its eight pictures at 4096 x 4096 (a few dozen KB each as PNG) against the list
// installed with the game. Each case runs in a fresh child process, so that each
// peak is its own; both children serve their list from a server on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "tests/support/Pictures.h"
#include "tests/support/TinyHttpServer.h"

namespace {

constexpr int kFrames = 30;

// Runs the game to its main menu in a child with the more-games list served (or not)
// and returns the child's peak memory in MB (-1 on failure).
double peakWith(bool hugePictures) {
    // Made before the child starts (drawing it takes a 64 MB surface for a moment).
    static const std::string png = testing_support::flatPng(4096);
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        double peak = -1;
        try {
            ::setenv("no_proxy", "127.0.0.1", 1);
            testing_support::TinyHttpServer server;
            // The peak counts from here: what the child got from its parent is not the game's.
            std::ofstream("/proc/self/clear_refs") << "5";
            if (hugePictures) {
                std::string entries;
                for (int i = 0; i < 8; ++i) {
                    const std::string path = "/huge" + std::to_string(i) + ".png";
                    server.route(path, [png](int fd, const std::atomic<bool>&) {
                        testing_support::TinyHttpServer::send(fd, testing_support::TinyHttpServer::response(200, png));
                    });
                    entries += "<GAME STOREURL=\"https://play.example.com/" + std::to_string(i) + "\" IMAGEURL=\"" +
                               server.url(path) + "\">Game " + std::to_string(i) + "</GAME>\n";
                }
                entries += "<FEATURED STOREURL=\"https://play.example.com/f\" IMAGEURL=\"" + server.url("/huge0.png") +
                           "\">Featured</FEATURED>\n";
                const std::string list = "<MOREGAMES>\n" + entries + "</MOREGAMES>\n";
                server.route("/app_promo/selvarkin/moreGames.xml", [list](int fd, const std::atomic<bool>&) {
                    testing_support::TinyHttpServer::send(fd, testing_support::TinyHttpServer::response(200, list));
                });
            }
            server.start();
            bench_support::TempDataDir dir;
            app::Options o = bench_support::headlessOptions(dir.str());
            o.promoServer = server.url("/");
            app::App a(o);
            a.start();
            a.frame(0);
            a.settleRequests(10);
            for (int i = 0; i < kFrames; ++i) a.frame(1.0 / 60);
            if (bench_support::atMainMenu(a)) peak = bench_support::procStatusMB("VmHWM");
        } catch (...) {
        }
        ::write(fds[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(fds[1]);
    double peak = -1;
    if (::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return peak;
}

void BM_PeakMemoryWithPromotionPictures(benchmark::State& state) {
    const bool huge = state.range(0) == 1;
    double peak = -1;
    for (auto _ : state) peak = peakWith(huge);
    if (peak < 0) return state.SkipWithError("the game did not reach its main menu");
    state.SetLabel(huge ? "eight 4096 x 4096 pictures" : "the installed list");
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakMemoryWithPromotionPictures)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
