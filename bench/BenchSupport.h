#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <cairo.h>

#include "app/App.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "runtime/display/Stage.h"
#include "museum/ui/MainMenu.h"

namespace bench_support {

// A fresh data folder under the system temp dir, removed again at the end.
class TempDataDir {
public:
    TempDataDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("raroru-bench-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline app::Options headlessOptions(const std::string& dataDir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.script = std::string(1, '-');  // no script: the benchmark drives the frames
    return o;
}

// A new game, headless in its own data folder, ready for gotoRoom.
struct GameBench {
    TempDataDir dir;
    app::App app{headlessOptions(dir.str())};
    GameBench() {
        app.start();
        app.frame(0);
        app.host()->gotoGame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame(1.0 / 60);
    }
    // Room n, its zoom-in over.
    void enterRoom(int n) {
        app.host()->game->gotoRoom(n);
        frames(60);
    }
    // A press and release in the middle of an object (of its hit rectangle if it has one).
    void tap(const rt::DisplayObject* o) {
        rt::Point p;
        if (o->hitArea()) {
            const rt::Rect& r = *o->hitArea();
            p = o->localToGlobal({r.x + r.w / 2, r.y + r.h / 2});
        } else {
            rt::Rect b = o->bounds(nullptr);
            p = {b.x + b.w / 2, b.y + b.h / 2};
        }
        app.stage().pointerDown(p.x, p.y);
        app.stage().pointerUp(p.x, p.y);
    }
};

// The game as a player first sees it: the main menu on top, nothing else shown.
inline bool atMainMenu(const app::App& a) {
    auto* host = a.host();
    return host && host->menu && host->menu->visibleOnStage() && !host->game;
}

// The pixel size of what the game presents (via a PNG of the canvas); {0, 0} on failure.
inline std::pair<int, int> presentedSize(app::App& a, const std::string& pngPath) {
    std::string error;
    if (!a.writePng(pngPath, error)) return {0, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png(pngPath.c_str());
    std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

// A value of /proc/self/status ("VmHWM", "VmRSS") in megabytes (-1 if missing).
inline double procStatusMB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
        return std::stod(line.substr(key.size() + 1)) / 1024.0;  // the file gives kB
    }
    return -1;
}

}  // namespace bench_support
