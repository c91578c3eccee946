#pragma once
#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/ads/Ads.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The advertising set-up outside iOS: a banner at the bottom of the screen,
// one interstitial, and video advertisements before a walkthrough video.
class AdsAndroid : public rt::Container {
public:
    static constexpr const char* kVideoAppId = "5f3c9a1e7b2d4c6a8e0f1a2b";
    static constexpr const char* kInterstitialUnit = "c41d7e9a2b8f4e6d9a3c5b7e1f0a2d4c";
    static constexpr const char* kBannerUnit = "9e2b4d6f8a1c3e5b7d9f0a2c4e6b8d1f";

    static std::unique_ptr<rt::InterstitialAd> interstitial;
    static std::string videoID;

    explicit AdsAndroid(rt::Runtime& runtime);
    ~AdsAndroid() override;

    // Shows a walkthrough video: an advertisement first when one is ready,
    // then (or at once) the video page outside the program.
    static void playVideo(const std::string& id);

private:
    static void adEnded();
    void bannerLoaded();

    rt::Runtime& rt_;
    std::unique_ptr<rt::BannerAd> banner_;
    static AdsAndroid* live_;
};

}  // namespace museum
