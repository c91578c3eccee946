/*
 * Stands in for real advertising with stateless objects whose requests do nothing and whose
 * queries return false or 0.
 */
#include "runtime/ads/NoFillAds.h"

namespace rt {

namespace {

class NoFillVideo : public VideoAdService {
public:
    void create(const std::vector<std::string>&) override {}
    bool available() const override { return false; }
    void play() override {}
    void setSoundOn(bool) override {}
};

class NoFillInterstitial : public InterstitialAd {
public:
    void request() override {}
    bool ready() const override { return false; }
    // No closed notice follows, so a caller that waits for one after show() would wait forever.
    void show() override {}
};

class NoFillBanner : public BannerAd {
public:
    void request() override {}  // never answers with onLoaded
    int width() const override { return 0; }
    int height() const override { return 0; }
    int creativeWidth() const override { return 0; }
    // The width is dropped: after setWidth(320), width() still returns 0.
    void setWidth(int) override {}
    void setPosition(int, int) override {}
    void show() override {}
};

}  // namespace

NoFillAds::NoFillAds() : video_(std::make_unique<NoFillVideo>()) {}
NoFillAds::~NoFillAds() = default;

// The one object made in the constructor, so the reference lasts only as long as this NoFillAds.
VideoAdService& NoFillAds::video() { return *video_; }

std::unique_ptr<InterstitialAd> NoFillAds::createInterstitial(const std::string&) {
    return std::make_unique<NoFillInterstitial>();
}

// The caller owns the banner, which keeps no link back here and may outlive the services.
std::unique_ptr<BannerAd> NoFillAds::createBanner(const std::string&, BannerSize) {
    return std::make_unique<NoFillBanner>();
}

}  // namespace rt
