#pragma once
#include <memory>
#include <string>

#include "app/App.h"
#include "backends/headless/RecordingSoundPlayer.h"
#include "museum/Main.h"
#include "runtime/ads/Ads.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Storage.h"
#include "runtime/io/UrlOpener.h"
#include "support/TempDir.h"

namespace testing_support {

// The whole game, headless, in a fresh data folder: what `raroru --headless`
// runs, without a script. Put a save file in place with saveBytes() before start().
class GameHarness {
public:
    explicit GameHarness(std::string platform = "auto") {
        options.headless = true;
        options.dataDir = (dir.path() / "data").string();
        options.platform = std::move(platform);
        options.script = "-";
    }
    // Writes raw bytes as the save file (before start()).
    void saveBytes(const std::string& bytes) const { dir.write("data/saveData.dat", bytes); }
    // A save file holding this JSON text in the game's format.
    void saveRecord(const std::string& json) const {
        std::string b;
        b += static_cast<char>((json.size() >> 8) & 0xff);
        b += static_cast<char>(json.size() & 0xff);
        saveBytes(b + json);
    }
    void start() {
        app = std::make_unique<app::App>(options);
        if (ads) app->useAds(std::move(ads));
        if (logSink) app->runtime().log.setSink(logSink);
        app->start();
        app->frame(0);
    }
    museum::Main& host() const { return *app->host(); }
    rt::Stage& stage() const { return app->stage(); }
    rt::RecordingSoundPlayer& sound() const { return *app->recordedSound(); }
    rt::RecordingUrlOpener& opener() const { return *app->recordedOpener(); }
    void wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) app->frame(1.0 / 60);
    }
    // Waits (real time, at most maxSeconds) until the web requests in flight have
    // answered and the game has had their results.
    void settle(double maxSeconds = 5) const { app->settleRequests(maxSeconds); }
    // Clicks the centre of a visible object (press and release through hit testing).
    void click(rt::DisplayObject* o) const {
        rt::Rect b = o->bounds(nullptr);
        double x = b.x + b.w / 2, y = b.y + b.h / 2;
        stage().pointerDown(x, y);
        stage().pointerUp(x, y);
    }
    std::filesystem::path dataFile(const std::string& name) const { return dir.path() / "data" / name; }
    // The latest level of the channel of a sound's latest start (-1 if it never
    // started): what a player heard of it, whether or not it has ended since.
    double startVolume(const std::string& name) const {
        const auto& ev = sound().events();
        int channel = 0;
        double level = -1;
        for (const auto& e : ev) {
            if (e.kind == rt::SoundEvent::Kind::Start && e.name == name) {
                channel = e.channel;
                level = -1;
            } else if (e.kind == rt::SoundEvent::Kind::Volume && channel && e.channel == channel) {
                level = e.value;
            }
        }
        return channel ? level : -1;
    }
    // Waits for the background writer: the save file then holds the last save.
    void flushWrites() const { app->runtime().storage->flush(); }

    TempDir dir;
    app::Options options;
    // Advertising services in place of the desktop's, which never fill (set before start()).
    std::unique_ptr<rt::AdServices> ads;
    // The debug log during start-up and after (set before start()).
    rt::Log::Sink logSink;
    std::unique_ptr<app::App> app;
};

}  // namespace testing_support
