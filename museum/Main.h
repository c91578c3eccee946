#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Clock.h"

namespace museum {

class Game;
class MainMenu;
class OptionsMenu;
class ChapterMenu;
class MoreMenu;
class HowToPlay;
class EndScreen;
class WalktroughScreen;

// The host: root of the game's display tree. It owns the progress record,
// creates every screen once in a fixed order, keeps the current game, mutes and
// restores sound on focus changes, saves the record, and owns the web view in
// which a walkthrough video plays on iOS.
class Main : public rt::Container {
public:
    static Main* _instance;
    static std::string OS;

    // Store pages and the name of the shared storage.
    static constexpr const char* kStorageName = "com.varnook.Raroru";
    static constexpr const char* kStoreIOS = "https://apps.apple.com/app/raroru/id1582043917";
    static constexpr const char* kStoreAndroid = "https://play.google.com/store/apps/details?id=com.varnook.raroru";

    explicit Main(rt::Runtime& runtime);
    ~Main() override;

    rt::Runtime& runtime() const { return rt_; }

    nlohmann::json gameInfo;
    std::shared_ptr<MainMenu> menu;
    std::shared_ptr<OptionsMenu> options;
    std::shared_ptr<ChapterMenu> chapters;
    std::shared_ptr<MoreMenu> more;
    std::shared_ptr<HowToPlay> howToPlay;
    std::shared_ptr<EndScreen> end;
    std::shared_ptr<WalktroughScreen> walktrough;
    std::shared_ptr<Game> game;
    rt::WebView* stageWebView = nullptr;
    rt::DisplayObject* closeVideoBtn = nullptr;

    void saveData();
    // A save that could not be written: one line on the storage's report and, once a
    // run, a short notice over the screens that fades by itself and takes no presses.
    void saveFailed(const std::string& reason);
    void showSaveNotice();
    static constexpr const char* kSaveNotice = "SaveNotice";
    static constexpr double kSaveNoticeSeconds = 3.5;  // shown whole, then faded out
    static constexpr double kSaveNoticeFade = 1.0;
    static constexpr double kSaveNoticeX = 480, kSaveNoticeY = 34;  // top centre of the canvas
    // The notice while it shows (null otherwise).
    std::shared_ptr<rt::DisplayObject> saveNotice() const { return saveNotice_; }
    void gotoGame();
    void playVideo(const std::string& id);
    void rateNowClick();
    void onPause();
    void onResume();

    // The record's fields, read safely.
    int curChapter() const;
    int music() const;
    int effects() const;

    // Works out the platform code from an operating-system description.
    static std::string platformCode(const std::string& osDescription);

protected:
    // Start-up: runs when the runtime places the host on the stage.
    void onAddedToStage() override;

private:
    void closeVideo();
    void sanitizeRecord();
    void prepareArt();

    rt::Runtime& rt_;
    std::shared_ptr<rt::DisplayObject> ads_;
    rt::Subscriptions subs_;
    rt::Scope prepared_;
    rt::Scope notices_;  // the notice's fade, and answers of the background writer that come after the host has gone
    bool saveNoticeShown_ = false;
    std::shared_ptr<rt::DisplayObject> saveNotice_;
};

}  // namespace museum
