#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "runtime/Runtime.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {
class Clock;
class Stage;
class ArtLibrary;
class ClassRegistry;
class SoundLibrary;
class SoundPlayer;
class RecordingSoundPlayer;
class Storage;
class Net;
class UrlOpener;
class RecordingUrlOpener;
class Device;
class AdServices;
class WebView;
}  // namespace rt

namespace museum {
class Main;
}

namespace app {

// Where the art, sounds and installed lists are: --assets, $RARORU_ASSETS, the
// installed share folder next to the binary, or the source tree. Empty if none.
std::string findAssets(const std::string& override);

// The whole program: the platform services wired into one runtime context, the
// stage and the game's host. Headless or with a desktop window.
class App {
public:
    explicit App(const Options& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Builds the services and the host (the game's start-up). Throws
    // rt::AssetError (missing art or sounds) or std::runtime_error.
    void start();
    // Advertising services to use instead of the desktop's, which never fill
    // (call before start()).
    void useAds(std::unique_ptr<rt::AdServices> ads);

    // The desktop loop; returns the exit code. Needs a display.
    int runWindow();
    // Plays options.script headless; returns the exit code. afterLine (optional)
    // runs after every line of the script that went through.
    int runScript(std::function<void(int lineNo)> afterLine = nullptr);

    // Waits in real time, at most maxSeconds, until no web request is in flight
    // and every result has been handed to the game.
    // stop (optional) ends the wait early.
    void settleRequests(double maxSeconds, const std::function<bool()>& stop = nullptr);
    // Headless: one frame of dt seconds (work queue, clock, render if changed).
    void frame(double dt);
    // Headless: renders now (if anything changed) and writes the canvas as PNG.
    bool writePng(const std::string& path, std::string& error);
    // Headless: renders if anything changed; true if pixels were drawn.
    bool render();

    rt::Runtime& runtime() { return rt_; }
    rt::Stage& stage() { return *stage_; }
    rt::Clock& clock() { return *clock_; }
    museum::Main* host() const { return host_.get(); }
    rt::RecordingSoundPlayer* recordedSound() const { return recSound_; }
    rt::RecordingUrlOpener* recordedOpener() const { return recOpener_; }
    const Options& options() const { return options_; }

private:
    Options options_;
    rt::Runtime rt_;
    std::unique_ptr<rt::Clock> clock_;
    std::shared_ptr<rt::Stage> stage_;
    std::unique_ptr<rt::ArtLibrary> art_;
    std::unique_ptr<rt::ClassRegistry> classes_;
    std::unique_ptr<rt::SoundLibrary> sounds_;
    std::unique_ptr<rt::SoundPlayer> player_;
    rt::RecordingSoundPlayer* recSound_ = nullptr;
    std::unique_ptr<rt::Storage> storage_;
    std::unique_ptr<rt::Net> net_;
    std::unique_ptr<rt::UrlOpener> opener_;
    rt::RecordingUrlOpener* recOpener_ = nullptr;
    std::unique_ptr<rt::Device> device_;
    std::unique_ptr<rt::AdServices> ads_;
    std::unique_ptr<rt::WebView> webView_;
    std::shared_ptr<museum::Main> host_;
    cairo_surface_t* surface_ = nullptr;
    struct Window;
    std::unique_ptr<Window> window_;
};

}  // namespace app
