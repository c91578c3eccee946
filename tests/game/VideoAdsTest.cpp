// Walkthrough videos and advertising: on iOS the video page plays in the web
// view over the room area with a close button on top; elsewhere an advertisement
// comes first when one is there, and the page opens outside the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ads/AdsAndroid.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/ads/FakeAds.h"
#include "runtime/io/Device.h"
#include "runtime/io/WebView.h"
#include "support/GameHarness.h"

using museum::FXSounds;
using museum::Main;
using museum::WalktroughScreen;
using nlohmann::json;
using testing_support::GameHarness;

namespace {

// The address expected for a video id, built from the screen's own prefix so that the tests follow
// it if it changes.
std::string pageOf(const std::string& id) { return std::string(WalktroughScreen::kVideoPrefix) + id; }

// The record must be written before start, which reads it. A test that wants its own advertising
// service has to hand it to the harness before calling this, too.
void startWith(GameHarness& h, int music, int effects) {
    h.saveRecord(json{{"saved", true}, {"curChapter", 3}, {"music", music}, {"effects", effects}}.dump());
    h.start();
}

// What a player hears: the master level and the music's channel.
struct Levels {
    // Taken from the static effects level, so it belongs to the running program and not to one
    // harness.
    double master;
    double melo;
};
Levels levels(const GameHarness& h) { return {FXSounds::effectsLevel, h.sound().volumeOf("Melo")}; }

// Opens the walkthrough carousel from the main menu, as a player does.
void openWalkthroughs(GameHarness& h) {
    Main& host = h.host();
    h.click(museum::part(*host.menu, "optionsBtn"));
    h.click(museum::part(*host.options, "walktroughsBtn"));
    // A failed ASSERT in a helper leaves just the helper; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(host.walktrough->visible());
}

// Clicks the button of room n in the walkthrough carousel.
void chooseMovie(GameHarness& h, int n) {
    // Rooms count from 1 and buttons from 0, so room 3 is button 2. A number outside the list
    // throws from at() instead of reading past the end.
    auto* b = h.host().walktrough->buttons().at(n - 1).get();
    // The carousel shows part of its row at a time. A button off the canvas could not be clicked
    // by a player, so the test stops here rather than failing later for an unclear reason.
    ASSERT_TRUE(b->visibleOnStage()) << "movie " << n << " is off the canvas";
    h.click(b);
}

// ---- iOS: the web view over the room area.

struct Switches {
    int music;
    int effects;
};

class IosVideoTest : public ::testing::TestWithParam<Switches> {};

// Follows one video from opening to closing. While it plays both levels are 0; afterwards each
// goes back to its own switch, for all four switch combinations.
TEST_P(IosVideoTest, PlaysInTheWebViewMutedUntilClosedThenAsTheSwitchesAllow) {
    const auto [music, effects] = GetParam();
    GameHarness h("ios");
    auto fake = std::make_unique<rt::FakeAds>();
    // The harness takes ownership on the next line, so a reference is kept here for reading the
    // calls later.
    rt::FakeAds& ads = *fake;
    h.ads = std::move(fake);
    startWith(h, music, effects);
    Main& host = h.host();
    ASSERT_EQ(Main::OS, "IPH");
    rt::WebView& web = *h.app->runtime().webView;
    // The viewport is already set at start-up, before any page is attached: 850 by 540 from the
    // top left corner.
    EXPECT_FALSE(web.attached());
    EXPECT_EQ(web.viewport().x, 0);
    EXPECT_EQ(web.viewport().y, 0);
    EXPECT_EQ(web.viewport().w, 850);
    EXPECT_EQ(web.viewport().h, 540);
    openWalkthroughs(h);
    // Marks the place in the sound log after the menu clicks, so that the later check sees just
    // what the movie button itself started.
    const std::size_t before = h.sound().events().size();

    chooseMovie(h, 3);
    EXPECT_TRUE(web.attached());
    EXPECT_EQ(web.url(), pageOf(host.walktrough->videoIds[2]));
    EXPECT_TRUE(h.opener().opened.empty()) << "on iOS the page plays inside the game";
    EXPECT_TRUE(ads.calls().empty()) << "no advertising on iOS";
    ASSERT_TRUE(host.closeVideoBtn->visibleOnStage());
    // The button begins as the lowest child of the host, so opening a video has to move it to the
    // top.
    EXPECT_EQ(host.childAt(host.numChildren() - 1), host.closeVideoBtn) << "the close button lies over every screen";
    rt::Rect b = host.closeVideoBtn->bounds(nullptr);
    // Being the last child is not enough, since the web view also takes input over its area.
    // Testing the middle of the button shows that a click there really gets through.
    EXPECT_TRUE(h.stage().reaches(host.closeVideoBtn, {b.x + b.w / 2, b.y + b.h / 2}));
    EXPECT_DOUBLE_EQ(levels(h).master, 0);
    EXPECT_DOUBLE_EQ(levels(h).melo, 0);
    EXPECT_EQ(h.sound().startedSince(before), (std::vector<std::string>{})) << "a movie button plays no click";

    // Nothing brings the sound back while the video plays.
    h.wait(1);
    // A second of running time covers timers and tweens that might set the level again.
    EXPECT_DOUBLE_EQ(levels(h).melo, 0);

    h.click(host.closeVideoBtn);
    EXPECT_FALSE(web.attached());
    EXPECT_FALSE(host.closeVideoBtn->visible());
    EXPECT_DOUBLE_EQ(levels(h).master, effects);
    // With music 1 and effects 0 this expects 0.5: a muted master level must not keep the music
    // down.
    EXPECT_DOUBLE_EQ(levels(h).melo, music * 0.5) << "the music follows its own switch only";
    EXPECT_DOUBLE_EQ(FXSounds::musicLevel, music);
    EXPECT_TRUE(h.opener().opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, IosVideoTest,
                         ::testing::Values(Switches{1, 1}, Switches{0, 1}, Switches{1, 0}, Switches{0, 0}),
                         [](const auto& info) {
                             return "Music" + std::to_string(info.param.music) + "Effects" +
                                    std::to_string(info.param.effects);
                         });

TEST(IosVideoTest, TheCloseButtonComesOverAGameToo) {
    // The hint overlay asks for the current room's video during play.
    GameHarness h("ios");
    h.start();
    Main& host = h.host();
    // The game is opened directly instead of through the menus, because what matters here is the
    // stacking over a running game.
    host.gotoGame();
    host.game->gotoRoom(1);
    host.walktrough->playVideo(1);
    // Compared with a fixed id rather than with the screen's list, so a reordered list would be
    // noticed.
    EXPECT_EQ(h.app->runtime().webView->url(), pageOf("Qm7Rv2Xa1bE"));
    EXPECT_EQ(host.childAt(host.numChildren() - 1), host.closeVideoBtn);
    rt::Rect b = host.closeVideoBtn->bounds(nullptr);
    EXPECT_TRUE(h.stage().reaches(host.closeVideoBtn, {b.x + b.w / 2, b.y + b.h / 2}));
    // The web view covers the room area, above the game.
    EXPECT_FALSE(h.stage().reaches(host.game.get(), {400, 270}));
    h.click(host.closeVideoBtn);
    EXPECT_TRUE(h.stage().reaches(host.game.get(), {400, 270}));
    EXPECT_FALSE(h.app->runtime().webView->attached());
}

// ---- Android: advertisements before the page.

class AndroidAdsTest : public ::testing::Test {
protected:
    // The plain pointer is taken before ownership moves to the harness. It borrows the object, so
    // it may be used as long as the harness keeps the service.
    void start(int music = 1, int effects = 1) {
        auto fake = std::make_unique<rt::FakeAds>();
        ads = fake.get();
        h.ads = std::move(fake);
        startWith(h, music, effects);
        // The platform code is a static value shared by all tests in the program, so this confirms
        // that the start has set it anew.
        ASSERT_NE(Main::OS, "IPH");
    }
    Main& host() { return h.host(); }
    const std::vector<std::string>& opened() { return h.opener().opened; }

    GameHarness h{"android"};
    // Null until start() runs or a test sets it, so it must not be used before then.
    rt::FakeAds* ads = nullptr;
};

// Compares the complete call list, which fixes the order and rules out a second request. Start-up
// makes these calls, so the fake is prepared here by hand: start() leaves no chance to switch
// video support on first.
TEST_F(AndroidAdsTest, SetUpCreatesEachServiceOnceAndRequestsOneInterstitialAndTheBanner) {
    auto fake = std::make_unique<rt::FakeAds>();
    fake->setVideoSupported(true);
    ads = fake.get();
    h.ads = std::move(fake);
    h.start();
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{
                                std::string("video.create ") + museum::AdsAndroid::kVideoAppId,
                                std::string("interstitial.create ") + museum::AdsAndroid::kInterstitialUnit,
                                "interstitial.request",
                                std::string("banner.create ") + museum::AdsAndroid::kBannerUnit + " Banner",
                                "banner.request",
                            }));
    EXPECT_EQ(ads->liveInterstitials(), 1);
    EXPECT_EQ(ads->liveBanners(), 1);
}

// The fake is left as it comes, without video support. The interstitial must still be requested,
// so the two services do not depend on each other.
TEST_F(AndroidAdsTest, WithoutVideoSupportTheVideoServiceIsNeverCreated) {
    start();
    EXPECT_EQ(ads->countPrefix("video."), 0);
    EXPECT_EQ(ads->count("interstitial.request"), 1);
}

// Which advertisement comes before the page, and when the page opens.
struct AdCase {
    const char* name;
    bool videoSupported, videoAvailable, interstitialReady;
    // Also steers the test body: it selects which advertisement to end and whether the page is
    // expected at once.
    const char* shown;  // the call that shows the advertisement, or "" for none
};

class AndroidVideoTest : public ::testing::TestWithParam<AdCase> {};

TEST_P(AndroidVideoTest, AnAdvertisementFirstThenThePageWithTheSoundOfTheSwitches) {
    const AdCase& c = GetParam();
    GameHarness h("android");
    auto fake = std::make_unique<rt::FakeAds>();
    rt::FakeAds& ads = *fake;
    // Set before start, because start-up decides from this whether to create the video service.
    ads.setVideoSupported(c.videoSupported);
    ads.setVideoAvailable(c.videoAvailable);
    h.ads = std::move(fake);
    startWith(h, 0, 1);  // music off, effects on
    // Set after start-up, which creates and requests the interstitial. Clearing the calls then
    // drops those set-up entries, so the lists below hold just what the video request caused.
    ads.setInterstitialReady(c.interstitialReady);
    ads.clearCalls();
    Main& host = h.host();
    const std::string id = host.walktrough->videoIds[2];
    openWalkthroughs(h);

    chooseMovie(h, 3);
    // The id is kept in a static member, so the page can still be opened when the advertisement
    // ends, after the request itself has returned.
    EXPECT_EQ(museum::AdsAndroid::videoID, id);
    EXPECT_FALSE(h.app->runtime().webView->attached()) << "the web view is for iOS";
    EXPECT_FALSE(host.closeVideoBtn->visible());
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 0) << "muted while the video is asked for";
    const bool advert = std::string(c.shown) != "";
    if (!advert) {
        EXPECT_EQ(h.opener().opened, (std::vector<std::string>{pageOf(id)})) << "no advertisement: the page at once";
        EXPECT_EQ(ads.calls(), (std::vector<std::string>{}));
        // The levels come back with the next activation of the game.
        h.app->runtime().device->onActivate();
        EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 1);
        EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0);
        return;
    }
    EXPECT_TRUE(h.opener().opened.empty()) << "the page waits for the advertisement";
    std::vector<std::string> expected{c.shown};
    // A video advertisement has its own sound switched on although the game is muted; an
    // interstitial has no such call.
    if (std::string(c.shown) == "video.play") expected.push_back("video.setSoundOn 1");
    EXPECT_EQ(ads.calls(), expected);
    if (std::string(c.shown) == "video.play") EXPECT_TRUE(ads.videoSoundOn());

    // Ending the advertisement does two things at once: it opens the waiting page and restores the
    // levels from the switches.
    if (std::string(c.shown) == "video.play") ads.finishVideo();
    else ads.closeInterstitial();
    EXPECT_EQ(h.opener().opened, (std::vector<std::string>{pageOf(id)}));
    EXPECT_DOUBLE_EQ(FXSounds::effectsLevel, 1);
    EXPECT_DOUBLE_EQ(h.sound().volumeOf("Melo"), 0) << "the music stays off as switched";
}

// A video advertisement wins over an interstitial when both are there. In
// "NoVideoServiceSoInterstitial" a video is reported as available, but without the service that
// does not count and the interstitial is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, AndroidVideoTest,
    ::testing::Values(AdCase{"VideoAdAvailable", true, true, true, "video.play"},
                      AdCase{"VideoAdAvailableNoInterstitial", true, true, false, "video.play"},
                      AdCase{"VideoAdNoneSoInterstitial", true, false, true, "interstitial.show"},
                      AdCase{"NoVideoServiceSoInterstitial", false, true, true, "interstitial.show"},
                      AdCase{"NothingToShow", true, false, false, ""},
                      AdCase{"NoServiceNoInterstitial", false, false, false, ""}),
    [](const auto& info) { return info.param.name; });

// Calls playVideo directly three times, so the rooms need not be on the carousel's canvas. The
// number of opened pages tells whether a request had to wait.
TEST_F(AndroidAdsTest, ASecondRequestFindsTheInterstitialOnlyIfTheServiceLoadedAnother) {
    start();
    ads->setInterstitialReady(true);
    ads->clearCalls();
    auto& w = *host().walktrough;

    w.playVideo(1);
    EXPECT_EQ(ads->count("interstitial.show"), 1);
    ads->closeInterstitial();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().back(), pageOf(w.videoIds[0]));

    w.playVideo(2);  // the shown one is used up and the game asks for no other
    // The show count stays at 1 while the second page is already open, so this request went
    // straight to the page.
    EXPECT_EQ(ads->count("interstitial.show"), 1);
    EXPECT_EQ(ads->count("interstitial.request"), 0);
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened().back(), pageOf(w.videoIds[1]));
    EXPECT_EQ(museum::AdsAndroid::videoID, w.videoIds[1]);

    ads->setInterstitialReady(true);  // the service loaded one by itself
    w.playVideo(4);
    EXPECT_EQ(ads->count("interstitial.show"), 2);
    // Still two pages: the third waits until the interstitial is closed.
    EXPECT_EQ(opened().size(), 2u);
    ads->closeInterstitial();
    EXPECT_EQ(opened().back(), pageOf(w.videoIds[3]));
}

// Banner placement: centred at the bottom of a 1920 x 1080 screen.
struct BannerCase {
    const char* name;
    // Width and height of the banner as loaded, and the width of the advertisement inside it,
    // which may be smaller or larger.
    int width, height, creative;
};

class BannerTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerTest, LoadedBannerTakesTheCreativesWidthAndSitsCentredAtTheBottom) {
    const BannerCase& c = GetParam();
    GameHarness h("android");
    auto fake = std::make_unique<rt::FakeAds>();
    rt::FakeAds& ads = *fake;
    h.ads = std::move(fake);
    h.start();
    // The expected positions are worked out from these two numbers, so the test stops if the
    // screen size differs.
    ASSERT_EQ(h.app->runtime().device->screenWidth(), 1920);
    ASSERT_EQ(h.app->runtime().device->screenHeight(), 1080);
    ads.clearCalls();
    EXPECT_EQ(ads.countPrefix("banner.show"), 0) << "not shown before it loaded";

    ads.loadBanner(c.width, c.height, c.creative);
    std::vector<std::string> expected;
    // The width call is expected just when the two widths differ; an unneeded one would fail the
    // comparison.
    if (c.width != c.creative) expected.push_back("banner.setWidth " + std::to_string(c.creative));
    // For the 1920 by 150 banner with a 728 wide creative, x is (1920 - 728) / 2 = 596 and y is
    // 1080 - 150 = 930. Using the banner's own width would give x = 0.
    expected.push_back("banner.setPosition " + std::to_string((1920 - c.creative) / 2) + "," +
                       std::to_string(1080 - c.height));
    // Showing comes last, so the banner does not appear at its old place or width first.
    expected.push_back("banner.show");
    EXPECT_EQ(ads.calls(), expected);
    EXPECT_EQ(ads.bannerWidth(), c.creative);

    // Each later load places it again.
    ads.clearCalls();
    ads.loadBanner();
    EXPECT_EQ(ads.count("banner.show"), 1);
}

// The three rows cover a creative as wide as the banner, a narrower one and a wider one. For the
// last, x is (1920 - 468) / 2 = 726.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerTest,
                         ::testing::Values(BannerCase{"SameWidth", 320, 50, 320},
                                           BannerCase{"NarrowerCreative", 1920, 150, 728},
                                           BannerCase{"WiderCreative", 320, 50, 468}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
