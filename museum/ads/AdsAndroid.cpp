/*
 * Loads the ads at construction and decides what happens when the player asks for a video.
 * playVideo() tries a video ad, then a full-screen ad, and otherwise opens the video's link
 * directly. After either ad, adEnded() resumes the game and opens the link, using the id that
 * playVideo() left in videoID.
 */
#include "museum/ads/AdsAndroid.h"

#include "museum/Main.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/io/Device.h"
#include "runtime/io/UrlOpener.h"

namespace museum {

RT_REGISTER_CLASS("museum.ads.AdsAndroid", AdsAndroid)

std::unique_ptr<rt::InterstitialAd> AdsAndroid::interstitial;
std::string AdsAndroid::videoID;
// Lets the static functions reach the runtime; null while no instance exists.
AdsAndroid* AdsAndroid::live_ = nullptr;

AdsAndroid::AdsAndroid(rt::Runtime& runtime) : rt_(runtime) {
    live_ = this;
    // live_ is already set, so without an ad service playVideo() can still open the link.
    if (!rt_.ads) return;
    auto& ads = *rt_.ads;
    if (ads.videoSupported()) {
        ads.video().create({kVideoAppId});
        ads.video().onFinished = [] { adEnded(); };
    }
    interstitial = ads.createInterstitial(kInterstitialUnit);
    if (interstitial) {
        // These callbacks capture nothing and call a static function, so they hold no pointer to
        // an instance that may go.
        interstitial->onClosed = [] { adEnded(); };
        interstitial->request();
    }
    banner_ = ads.createBanner(kBannerUnit, rt::BannerSize::Banner);
    if (banner_) {
        banner_->onLoaded = [this] { bannerLoaded(); };
        banner_->request();
    }
}

AdsAndroid::~AdsAndroid() {
    if (live_ == this) live_ = nullptr;
    // This callback does capture the instance, so it is cut before the object goes.
    if (banner_) banner_->onLoaded = nullptr;
}

void AdsAndroid::bannerLoaded() {
    if (banner_->width() != banner_->creativeWidth()) banner_->setWidth(banner_->creativeWidth());
    int sw = rt_.device ? rt_.device->screenWidth() : 0;
    int sh = rt_.device ? rt_.device->screenHeight() : 0;
    // Centred along the bottom edge: a 320 by 50 banner on a 1080 by 1920 screen goes to (380,
    // 1870).
    banner_->setPosition((sw - banner_->creativeWidth()) / 2, sh - banner_->height());
    banner_->show();
}

void AdsAndroid::playVideo(const std::string& id) {
    rt::Runtime* rt = live_ ? &live_->rt_ : nullptr;
    if (rt && rt->ads && rt->ads->videoSupported() && rt->ads->video().available()) {
        rt->ads->video().play();
        rt->ads->video().setSoundOn(true);
    } else if (interstitial && interstitial->ready()) {
        interstitial->show();
    } else if (rt && rt->opener) {
        rt->opener->open(std::string(WalktroughScreen::kVideoPrefix) + id);
    }
    videoID = id;
}

void AdsAndroid::adEnded() {
    if (Main::_instance) Main::_instance->onResume();
    if (live_ && live_->rt_.opener)
        live_->rt_.opener->open(std::string(WalktroughScreen::kVideoPrefix) + videoID);
}

}  // namespace museum
