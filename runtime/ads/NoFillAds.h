#pragma once
#include "runtime/ads/Ads.h"

namespace rt {

// Advertising on the desktop: the services exist but never have anything to show.
// The video service is not supported, an interstitial is never ready and a banner
// never loads, so every caller takes its no-advertisement path.
class NoFillAds : public AdServices {
public:
    NoFillAds();
    ~NoFillAds() override;
    bool videoSupported() const override { return false; }
    VideoAdService& video() override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerSize size) override;

private:
    std::unique_ptr<VideoAdService> video_;
};

}  // namespace rt
