/*
 * Builds the clock, stage, art, storage, network, sound and device services, links them into one
 * runtime context and creates the game's root object on top of it. start() must come before the
 * methods that render or run, because it creates the objects they dereference. Script runs go
 * through frame(), which drains the work queue, moves the clock and renders into a cairo surface
 * kept between frames. Window runs hand the loop to the SDL window, which gets callbacks for ticks
 * and for the time of the next timer. Both runs flush storage before they return their exit code.
 */
#include "app/App.h"

#include <cairo.h>
#include <csignal>
#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/MuseumProbe.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/headless/RecordingSoundPlayer.h"
#include "backends/headless/ScriptDriver.h"
#include "backends/sdl/SdlSoundPlayer.h"
#include "app/WindowMemory.h"
#include "backends/sdl/SdlWindow.h"
#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/ads/AdsAndroid.h"
#include "runtime/Errors.h"
#include "runtime/ads/NoFillAds.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Net.h"
#include "runtime/io/Storage.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/io/WebView.h"
#include "runtime/media/SoundLibrary.h"
#include "runtime/time/Clock.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Both folders must exist. The error_code overloads turn a missing or unreadable path into false
// instead of an exception, so findAssets can try one candidate after another.
bool isAssetsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "art", ec) && fs::is_directory(p / "sounds", ec);
}

fs::path exeDir() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so one byte of the buffer is held back for the one
    // added at buf[n].
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return fs::path(buf).parent_path();
}

// The two mobile names give fixed descriptions. Any other value, "auto" included, asks the running
// kernel and gives its name and release joined by a space.
std::string hostOs(const std::string& platform) {
    if (platform == "android") return "Android 14";
    if (platform == "ios") return "iPhone OS 17.2";
    struct utsname u {};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
    return "Linux";
}

// The desktop's device with another operating-system description (--platform).
class PlatformDevice : public rt::Device {
public:
    PlatformDevice(rt::Device& inner, std::string os) : inner_(inner), os_(std::move(os)) {
        // The inner device's activation events are passed on through this wrapper, since the game
        // is given the wrapper as its device. Both lambdas capture this, so the destructor has to
        // clear them: the inner device belongs to the window and outlives the wrapper.
        inner_.onActivate = [this] { activate(); };
        inner_.onDeactivate = [this] { deactivate(); };
    }
    ~PlatformDevice() override {
        inner_.onActivate = nullptr;
        inner_.onDeactivate = nullptr;
    }
    std::string osDescription() const override { return os_; }
    void keepAwake(bool on) override { inner_.keepAwake(on); }
    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }

private:
    rt::Device& inner_;
    std::string os_;
};

}  // namespace

// An explicit choice settles the search. If the override, or else a non-empty RARORU_ASSETS, names
// a folder without art and sounds, the result is empty and the later places are not tried.
std::string findAssets(const std::string& override) {
    if (!override.empty()) return isAssetsDir(override) ? override : std::string();
    if (const char* env = std::getenv("RARORU_ASSETS"); env && *env) return isAssetsDir(env) ? env : std::string();
    fs::path installed = exeDir() / ".." / "share" / "raroru";
    // Resolves the ".." step, so a binary in /usr/bin gives /usr/share/raroru rather than
    // /usr/bin/../share/raroru.
    if (isAssetsDir(installed)) return fs::weakly_canonical(installed).string();
    if (isAssetsDir(RARORU_SOURCE_ASSETS)) return RARORU_SOURCE_ASSETS;
    if (isAssetsDir(RARORU_INSTALLED_ASSETS)) return RARORU_INSTALLED_ASSETS;
    return {};
}

// Defined here so that App.h can hold a pointer to it without including the SDL header.
struct App::Window {
    std::unique_ptr<sdlb::SdlWindow> window;
};

App::App(const Options& options) : options_(options) {
    // Seeded before start() creates the game, so that the same --seed gives the same sequence of
    // random numbers from the first draw on.
    rt_.random.seed(options.seed);
    if (options.debug) rt_.log.setSink([](std::string_view line) { std::cerr << line << '\n'; });
}

// Also runs after a start() that threw halfway, when later members are still null. That is why the
// stage, host, storage and surface are tested before use.
App::~App() {
    // The host goes first (its screens hold subscriptions on the stage's objects).
    if (stage_ && host_) stage_->removeChild(host_.get());
    host_.reset();
    // The sound bank and the ad set-up keep static state that points into this runtime.
    museum::FXSounds::reset();
    museum::AdsAndroid::interstitial.reset();
    rt_.device = nullptr;
    device_.reset();  // it may wrap the window's device, which goes next
    if (storage_) storage_->flush();
    // The surface is a plain cairo reference that no smart pointer holds, so it is released by
    // hand.
    if (surface_) cairo_surface_destroy(surface_);
}

void App::start() {
    std::string assets = findAssets(options_.assetsDir);
    if (assets.empty())
        throw rt::AssetError("cannot find the game's assets (art/ and sounds/); set RARORU_ASSETS or --assets DIR");

    // The order follows the constructor arguments: the art library takes the clock, and the class
    // registry takes the art library and the runtime context. The context is still unfilled at
    // this point; its pointers are set further down, before the registry creates the host.
    clock_ = std::make_unique<rt::Clock>();
    stage_ = std::make_shared<rt::Stage>();
    art_ = std::make_unique<rt::ArtLibrary>(fs::path(assets) / "art", clock_.get());
    classes_ = std::make_unique<rt::ClassRegistry>(rt_, *art_);
    sounds_ = std::make_unique<rt::SoundLibrary>(fs::path(assets) / "sounds");

    fs::path data = options_.dataDir.empty() ? rt::defaultDataDir() : fs::path(options_.dataDir);
    std::error_code ec;
    // The result is not read here, because the folder test on the next line decides: a folder that
    // already exists passes, and one that could not be made ends the start-up.
    fs::create_directories(data, ec);
    if (!fs::is_directory(data, ec)) throw std::runtime_error("cannot use the data folder " + data.string());
    storage_ = std::make_unique<rt::Storage>(data);
    // A failed save or a damaged record is for the player to hear of, --debug or not.
    storage_->setReport([](std::string_view line) { std::cerr << "raroru: " << line << std::endl; });
    rt::NetOptions netOptions;
    netOptions.timeoutSeconds = options_.netTimeout;
    net_ = std::make_unique<rt::Net>(rt_.queue, netOptions);
    // Services handed over through useAds() before this point are kept; the default is made only
    // when there are none.
    if (!ads_) ads_ = std::make_unique<rt::NoFillAds>();

    if (options_.headless) {
        // The clock counts seconds and the recorder milliseconds, so 1.5 on the clock becomes
        // 1500.
        auto rec = std::make_unique<rt::RecordingSoundPlayer>([this] { return clock_->now() * 1000.0; });
        // The typed pointer is taken before ownership moves to player_. runScript() and
        // recordedSound() need the recorder's own type, and in window runs the pointer stays null.
        // The URL opener below is handled the same way.
        recSound_ = rec.get();
        player_ = std::move(rec);
        auto op = std::make_unique<rt::RecordingUrlOpener>();
        recOpener_ = op.get();
        opener_ = std::move(op);
        device_ = std::make_unique<headless::HeadlessDevice>(hostOs(options_.platform));
        stage_->setOutputScale(options_.scale);
    } else {
        std::string error;
        window_ = std::make_unique<Window>();
        sdlb::WindowOptions wo;
        wo.fullscreen = options_.fullscreen;
        wo.placement = loadPlacement(*storage_);
        wo.iconSvg = (fs::path(assets) / "art" / "ui" / "AppIcon.svg").string();
        window_->window = sdlb::SdlWindow::open(wo, error);
        // open() reports failure through a null window and a text; here that becomes the exception
        // start() promises.
        if (!window_->window) throw std::runtime_error(error);
        player_ = std::make_unique<rt::SdlSoundPlayer>();
        opener_ = std::make_unique<rt::DesktopUrlOpener>();
    }
    webView_ = std::make_unique<rt::PanelWebView>(*stage_, *opener_);

    // The context holds plain pointers to objects this App owns. They are all set before the host
    // is created, so that the game finds each service in place from its start.
    rt_.clock = clock_.get();
    rt_.stage = stage_.get();
    rt_.classes = classes_.get();
    rt_.art = art_.get();
    rt_.sound = player_.get();
    rt_.sounds = sounds_.get();
    rt_.storage = storage_.get();
    rt_.net = net_.get();
    rt_.opener = opener_.get();
    rt_.assetsDir = assets;
    rt_.promoServer = options_.promoServer;
    // Headless runs already put the chosen description into their own device. In a window with
    // "auto", device_ stays empty and the line after this block uses the window's own device.
    if (window_ && options_.platform != "auto") {
        // --platform also applies to the desktop: the description decides the path.
        device_ = std::make_unique<PlatformDevice>(window_->window->device(), hostOs(options_.platform));
    }
    rt_.device = device_ ? device_.get() : &window_->window->device();
    rt_.ads = ads_.get();
    rt_.webView = webView_.get();

    // The runtime creates the host as the root of the game's display tree.
    host_ = classes_->createAs<museum::Main>("museum.Main");
    stage_->addChild(host_);
}

void App::useAds(std::unique_ptr<rt::AdServices> ads) { ads_ = std::move(ads); }

bool App::render() {
    // Adding 0.5 before the cast rounds to the nearest pixel: 960 units at scale 1.33 are 1276.8,
    // which becomes 1277 and not 1276.
    int w = static_cast<int>(rt::Stage::kWidth * stage_->outputScale() + 0.5);
    int h = static_cast<int>(rt::Stage::kHeight * stage_->outputScale() + 0.5);
    if (surface_ && (cairo_image_surface_get_width(surface_) != w || cairo_image_surface_get_height(surface_) != h)) {
        cairo_surface_destroy(surface_);  // the output scale changed
        surface_ = nullptr;
    }
    // The surface is kept from frame to frame because renderTo draws only when something changed;
    // otherwise writePng() relies on the pixels of the earlier frame.
    if (!surface_) surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    return stage_->renderTo(surface_);
}

void App::settleRequests(double maxSeconds, const std::function<bool()>& stop) {
    // Measured on the steady clock, in real time. The game's clock does not move during the wait,
    // so no timer of the game runs out because of a slow network.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (;;) {
        rt_.queue.drain();
        // Both tests are needed: a request may have finished while its result still waits in the
        // queue, and a drained result may start another request. The deadline is checked after the
        // drain, so even a wait of 0 seconds hands over what has already arrived.
        if ((net_->pending() == 0 && rt_.queue.empty()) || std::chrono::steady_clock::now() >= until) break;
        if (stop && stop()) break;
        // Gives up the processor between checks instead of spinning until a result arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    render();
}

void App::frame(double dt) {
    // Work that is already queued reaches the game before its timers move. The second drain
    // handles what those timers queued, so its effect shows in this frame and not in the next.
    rt_.queue.drain();
    clock_->advanceBy(dt);
    rt_.queue.drain();
    render();
}

bool App::writePng(const std::string& path, std::string& error) {
    // Brings the canvas up to date and makes sure surface_ exists, since its size is read below.
    render();
    std::error_code ec;
    fs::path p(path);
    // A failure to make the folder is not checked here: the PNG write then fails too, and its
    // status supplies the error text.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // PNG without the alpha channel: the canvas is opaque, as in the window.
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(rgb, path.c_str());
    cairo_surface_destroy(rgb);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(st);
        return false;
    }
    return true;
}

namespace {

// Headless, a termination signal ends the run between frames, as closing the window does.
volatile std::sig_atomic_t stopSignal = 0;
// Storing into a volatile sig_atomic_t is one of the few things a signal handler may do, so the
// handler only notes the signal and the run looks at it later through raised().
extern "C" void onStopSignal(int sig) { stopSignal = sig; }

// Holds the SIGTERM and SIGINT handlers for the length of one script run and puts the former ones
// back at its end, on an exception too.
struct StopSignals {
    StopSignals() {
        // Without this, a signal caught in an earlier run would end the new one at once.
        stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, &oldTerm);
        sigaction(SIGINT, &sa, &oldInt);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGINT, &oldInt, nullptr);
    }
    bool raised() const { return stopSignal != 0; }
    struct sigaction oldTerm {}, oldInt {};
};

}  // namespace

int App::runScript(std::function<void(int lineNo)> afterLine) {
    // The context's callbacks refer to signals and probe, so both are declared ahead of the driver
    // and are destroyed after it.
    StopSignals signals;
    MuseumProbe probe(*this);
    headless::DriverContext ctx;
    ctx.stage = stage_.get();
    ctx.sound = recSound_;
    ctx.opener = recOpener_;
    ctx.probe = &probe;
    ctx.frame = [this](double dt) { frame(dt); };
    ctx.shot = [this](const std::string& path, std::string& error) { return writePng(path, error); };
    ctx.stopRequested = [&signals] { return signals.raised(); };
    ctx.afterLine = std::move(afterLine);
    frame(0);  // the first frame of the main menu
    rt_.log.line("First frame shown");
    // The more-games list and its pictures come in (or fail) before the script
    // begins, so what a script sees does not hang on how fast the network is.
    settleRequests(options_.netTimeout + 1, [&signals] { return signals.raised(); });
    headless::ScriptDriver driver(ctx, options_.script, options_.shotsDir, std::cout, std::cerr);
    int rc = driver.run();
    storage_->flush();
    return rc;
}

int App::runWindow() {
    // The window supplies an absolute time, hence advanceTo here where frame() moves the clock by
    // a step. The queue is drained on both sides of it, as in frame().
    auto tick = [this](double now) {
        rt_.queue.drain();
        clock_->advanceTo(now);
        rt_.queue.drain();
    };
    // Tells the window how many seconds remain until the next timer. With a timer due at 12.5 and
    // the clock at 12.4 the answer is 0.1; an overdue timer gives 0, since a negative number
    // stands for no timer.
    auto nextDue = [this]() -> double {
        double due = clock_->nextDue();
        if (net_->pending() > 0) return 0.05;  // results arrive through the queue
        return due < 0 ? -1 : std::max(0.0, due - clock_->now());
    };
    int rc = window_->window->run(*stage_, tick, nextDue);
    // Read after the loop ends but while the window object still exists. A failed save does not
    // change the exit code.
    savePlacement(*storage_, window_->window->placement());
    storage_->flush();
    return rc;
}

}  // namespace app
