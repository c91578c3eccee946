#include "museum/Main.h"

#include <algorithm>
#include <cctype>

#include "museum/BackKey.h"
#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/GameSave.h"
#include "museum/LocalStorage.h"
#include "museum/SceneParts.h"
#include "museum/ads/AdsAndroid.h"
#include "museum/ads/AdsIOS.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/io/Device.h"
#include "runtime/io/Storage.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/io/WebView.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

namespace museum {

Main* Main::_instance = nullptr;
std::string Main::OS;

RT_REGISTER_CLASS("museum.Main", Main)

Main::Main(rt::Runtime& runtime) : rt_(runtime) {
    _instance = this;  // step 1
    if (rt_.art) rt_.art->populate(*this, "Main");
}

Main::~Main() {
    if (_instance == this) _instance = nullptr;
}

std::string Main::platformCode(const std::string& osDescription) {
    std::string code = osDescription.substr(0, 3);
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (code == "IPA" || code == "IPO") code = "IPH";
    return code;
}

void Main::sanitizeRecord() {
    // A record that parsed but carries fields of the wrong type (hand-edited or
    // damaged) must not stop the game: such a field takes its default value.
    auto number01 = [&](const char* key) {
        auto it = gameInfo.find(key);
        if (it == gameInfo.end() || !it->is_number() || (it->get<double>() != 0 && it->get<double>() != 1))
            gameInfo[key] = 1;
    };
    auto it = gameInfo.find("curChapter");
    if (it == gameInfo.end() || !it->is_number() || it->get<double>() < 0) gameInfo["curChapter"] = 0;
    else if (!it->is_number_integer() || it->get<double>() > 1000)
        // Fractions are cut; a number too large for an int stays past the last room (step 5 makes it 21).
        gameInfo["curChapter"] = static_cast<int>(std::min(it->get<double>(), 1000.0));
    number01("music");
    number01("effects");
}

int Main::curChapter() const { return gameInfo.value("curChapter", 0); }
int Main::music() const { return gameInfo.value("music", 1); }
int Main::effects() const { return gameInfo.value("effects", 1); }

void Main::onAddedToStage() {
    // 2. No dimming or sleep while the game runs.
    if (rt_.device) rt_.device->keepAwake(true);
    // 3-4. The record, or the default one (written to the mirror only). What a write
    // killed midway left behind goes first; the mirror is read now, once, and from
    // then on only written.
    if (rt_.storage) {
        rt_.storage->removeLeftovers({GameSave::kFileName, std::string(kStorageName) + ".kv"});
        rt_.storage->sharedStore(kStorageName);
    }
    gameInfo = GameSave::load(rt_);
    auto saved = gameInfo.find("saved");
    if (saved == gameInfo.end() || !saved->is_boolean() || !saved->get<bool>()) {
        gameInfo = GameSave::defaultRecord();
        std::string why;
        if (!LocalStorage::saveData(rt_, kStorageName, gameInfo, &why)) saveFailed(why);
    }
    sanitizeRecord();
    // 5.
    if (curChapter() > 21) gameInfo["curChapter"] = 21;
    // 6.
    FXSounds::init(rt_);
    // 7.
    if (rt_.device) {
        rt_.device->onActivate = [this] { onResume(); };
        rt_.device->onDeactivate = [this] { onPause(); };
    }
    // 8. Scaling: the backends always fit the whole canvas with its aspect kept.
    // 9.
    OS = platformCode(rt_.device ? rt_.device->osDescription() : std::string("Linux"));
    rt_.log.line(OS);
    // 10. The screens, each the new topmost child; their set-up runs as they are added.
    auto& classes = *rt_.classes;
    menu = classes.createAs<MainMenu>("museum.ui.MainMenu");
    addChild(menu);
    options = classes.createAs<OptionsMenu>("museum.ui.OptionsMenu");
    addChild(options);
    options->setVisible(false);
    chapters = classes.createAs<ChapterMenu>("museum.ui.ChapterMenu");
    addChild(chapters);
    chapters->setVisible(false);
    chapters->initChapter(curChapter());
    more = classes.createAs<MoreMenu>("museum.ui.MoreMenu");
    addChild(more);
    more->setVisible(false);
    howToPlay = classes.createAs<HowToPlay>("museum.ui.HowToPlay");
    addChild(howToPlay);
    howToPlay->setVisible(false);
    end = classes.createAs<EndScreen>("museum.ui.EndScreen");
    addChild(end);
    end->setVisible(false);
    walktrough = classes.createAs<WalktroughScreen>("museum.ui.WalktroughScreen");
    addChild(walktrough);
    walktrough->setVisible(false);
    walktrough->initChapter(curChapter());
    // 11.
    if (OS != "IPH") ads_ = classes.create("museum.ads.AdsAndroid");
    else ads_ = classes.create("museum.ads.AdsIOS");
    addChild(ads_);
    // 12.
    FXSounds::setMasterVolume(effects());
    FXSounds::setVol("Melo", music());
    // 13.
    part(*options, "soundsBtn")->setVisible(effects() == 1);
    part(*options, "musicBtn")->setVisible(music() == 1);
    part(*options, "soundsOffBtn")->setVisible(effects() == 0);
    part(*options, "musicOffBtn")->setVisible(music() == 0);
    // 14.
    stageWebView = rt_.webView;
    if (stageWebView) {
        stageWebView->setViewport({0, 0, 850, 540});
        stageWebView->detach();
    }
    // 15.
    closeVideoBtn = part(*this, "closeVideo");
    closeVideoBtn->setVisible(false);
    subs_ += closeVideoBtn->on(rt::EventType::Click, [this](rt::Event&) { closeVideo(); });
    // Escape on the desktop and the Android back key: one step back each.
    subs_ += rt_.stage->on(rt::EventType::Key, [this](rt::Event& e) {
        const std::string key = e.key;
        if (key == "Escape" || key == "AndroidBack") backKey(*this);
    });

    prepareArt();
}

void Main::prepareArt() {
    // While the player looks at the main menu, the other screens' art (and what
    // every game shows) is drawn ahead, one piece a frame, so that no screen
    // stalls the first time it opens.
    if (!rt_.clock || !rt_.stage) return;
    std::vector<std::function<rt::DisplayPtr()>> pieces = {
        [this] { return chapters; },   [this] { return options; },    [this] { return walktrough; },
        [this] { return more; },       [this] { return howToPlay; },  [this] { return end; },
        // Art only (no code class): its drawings are shared with every later instance.
        [this] { return rt_.art->create("BackButton"); },
        [this] { return rt_.art->create("Inventory"); },
        [this] { return rt_.art->create("IntroScreen"); },
    };
    double at = 0;
    for (auto& piece : pieces) {
        at += 1.0 / 30;
        rt_.clock->delayedCall(at, [this, piece] {
            if (auto obj = piece()) rt::prepareTree(*obj, rt_.stage->outputScale());
        }, prepared_.guard());
    }
}

void Main::saveData() {
    rt_.log.line("Saving data!");
    for (auto& [key, value] : gameInfo.items()) rt_.log.line(key + ": " + value.dump());
    std::string why;
    if (!LocalStorage::saveData(rt_, kStorageName, gameInfo, &why)) saveFailed(why);
    GameSave::save(rt_, gameInfo.dump(), [this, alive = notices_.guard()](const std::string&) {
        if (!alive.expired()) showSaveNotice();  // the line is out already
    });
    if (walktrough) walktrough->resetChapters();
}

void Main::saveFailed(const std::string& reason) {
    // The record stays in memory and the next save tries again; what is on disk is
    // left as it was. The player hears of it once a run, the terminal every time.
    if (rt_.storage) rt_.storage->report("Couldn't save progress: " + reason);
    showSaveNotice();
}

void Main::showSaveNotice() {
    if (saveNoticeShown_ || !rt_.art) return;
    saveNoticeShown_ = true;
    auto notice = rt_.art->create(kSaveNotice);
    if (!notice) return;
    notice->setMouseEnabled(false);
    notice->setMouseChildren(false);
    notice->setPosition(kSaveNoticeX, kSaveNoticeY);
    addChild(notice);  // above the screens
    saveNotice_ = notice;
    if (!rt_.clock) return;
    rt::TweenOptions fade;
    fade.ease = rt::Ease::Linear;
    fade.delay = kSaveNoticeSeconds;
    fade.guard = notices_.guard();
    std::weak_ptr<rt::DisplayObject> shown = notice;
    fade.onComplete = [this, shown] {
        if (auto n = shown.lock()) n->removeFromParent();
        saveNotice_.reset();
    };
    rt_.clock->tween(notice, kSaveNoticeFade, {{rt::Prop::Alpha, 0}}, fade);
}

void Main::gotoGame() {
    if (game) {
        game->leaveRoom();
        game->removeFromParent();
    }
    game = rt_.classes->createAs<Game>("museum.Game");
    addChild(game);
    menu->setVisible(false);
    chapters->setVisible(false);
}

void Main::playVideo(const std::string& id) {
    onPause();
    if (OS == "IPH") {
        if (stageWebView) {
            stageWebView->attach();
            stageWebView->load(std::string(WalktroughScreen::kVideoPrefix) + id);
        }
        closeVideoBtn->setVisible(true);
        addChild(closeVideoBtn->self());
        return;
    }
    AdsAndroid::playVideo(id);
}

void Main::closeVideo() {
    if (stageWebView) stageWebView->detach();
    closeVideoBtn->setVisible(false);
    onResume();
}

void Main::rateNowClick() {
    if (rt_.opener) rt_.opener->open(OS == "IPH" ? kStoreIOS : kStoreAndroid);
}

void Main::onPause() {
    if (FXSounds::inited) FXSounds::setMasterVolume(0);
}

void Main::onResume() {
    if (!FXSounds::inited) return;
    FXSounds::setMasterVolume(part(*options, "soundsOffBtn")->visible() ? 0 : 1);
    FXSounds::setVol("Melo", part(*options, "musicOffBtn")->visible() ? 0 : 1);
}

}  // namespace museum
