#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/ads/Ads.h"

namespace rt {

// Advertising services that a test drives by hand.
//
// Answers are set with the setters; notices are given with finishVideo(),
// closeInterstitial() and loadBanner(). Every call the game makes is recorded as one
// line, in order:
//   "video.create ID1,ID2"  "video.play"  "video.setSoundOn 1"
//   "interstitial.create ID"  "interstitial.request"  "interstitial.show"
//   "banner.create ID Banner"  "banner.request"  "banner.setWidth 320"
//   "banner.setPosition 10,500"  "banner.show"
// Queries (videoSupported, available, ready, width, ...) are not recorded.
//
// Like a real service, showing an interstitial uses it up: it is not ready again until
// the test says so (the service "loaded another by itself"). Objects handed out may
// outlive the FakeAds; they then keep working but are no longer reachable from it.
class FakeAds : public AdServices {
public:
    FakeAds();
    ~FakeAds() override;

    // Scripting.
    void setVideoSupported(bool on);
    void setVideoAvailable(bool on);
    void setInterstitialReady(bool on);
    // Sizes every live banner reports from now on (device pixels). A new banner starts
    // at the pixel size of its standard size (Banner 320 x 50), creative as wide.
    void setBannerSize(int width, int height, int creativeWidth);
    void finishVideo();        // the video service's ad-finished notice
    void closeInterstitial();  // the closed notice of every live interstitial
    void loadBanner();         // the loaded notice of every live banner
    void loadBanner(int width, int height, int creativeWidth);

    // Records.
    const std::vector<std::string>& calls() const;
    int count(const std::string& line) const;          // lines equal to line
    int countPrefix(const std::string& prefix) const;  // lines starting with prefix
    void clearCalls();
    bool videoSoundOn() const;
    int liveInterstitials() const;
    int liveBanners() const;
    // Current sizes of the most recently created live banner (0 if none).
    int bannerWidth() const;
    int bannerHeight() const;

    // AdServices
    bool videoSupported() const override;
    VideoAdService& video() override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerSize size) override;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

const char* bannerSizeName(BannerSize size);

}  // namespace rt
