/*
 * Stands in for the advertising services without showing anything: calls made on the ads are
 * appended as text lines to one shared list, and a test plays the service's part by setting flags,
 * sizes and firing callbacks. FakeAds and the ads it hands out work on the same Core, where live
 * interstitials and banners register on construction and remove themselves on destruction.
 * Callbacks run directly inside finishVideo, closeInterstitial and loadBanner, so their effects
 * are visible when those return.
 */
#include "runtime/ads/FakeAds.h"

#include <algorithm>

namespace rt {

class FakeVideo;
class FakeInterstitial;
class FakeBanner;

// The state shared by FakeAds and its ads. The ad lists hold plain pointers and own nothing; they
// stay valid because the ads' destructors take themselves out.
struct FakeAds::Core {
    bool videoSupported = false;
    bool videoAvailable = false;
    bool videoSoundOn = false;
    bool interstitialReady = false;
    std::vector<std::string> calls;
    std::vector<FakeInterstitial*> interstitials;  // live ones, oldest first
    std::vector<FakeBanner*> banners;
    std::unique_ptr<FakeVideo> video;
};

// Keeps a plain reference to the core, since a shared pointer back to its owner would form a cycle
// and neither would be freed.
class FakeVideo : public VideoAdService {
public:
    explicit FakeVideo(FakeAds::Core& core) : core_(core) {}
    void create(const std::vector<std::string>& appIds) override {
        std::string line = "video.create ";
        // Ids are joined by commas: "a" and "b" give "video.create a,b". An empty list leaves the
        // line ending in a space.
        for (std::size_t i = 0; i < appIds.size(); ++i) {
            if (i) line += ",";
            line += appIds[i];
        }
        core_.calls.push_back(line);
    }
    bool available() const override { return core_.videoAvailable; }
    void play() override { core_.calls.push_back("video.play"); }
    void setSoundOn(bool on) override {
        core_.videoSoundOn = on;
        core_.calls.push_back(std::string("video.setSoundOn ") + (on ? "1" : "0"));
    }

private:
    FakeAds::Core& core_;  // the core owns this object
};

// The caller owns the ad and may keep it longer than FakeAds, so it shares ownership of the core
// that its destructor still needs.
class FakeInterstitial : public InterstitialAd {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeAds::Core> core) : core_(std::move(core)) {
        core_->interstitials.push_back(this);
    }
    ~FakeInterstitial() override {
        auto& v = core_->interstitials;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void request() override { core_->calls.push_back("interstitial.request"); }
    bool ready() const override { return core_->interstitialReady; }
    void show() override {
        core_->calls.push_back("interstitial.show");
        // Showing uses up the readiness, which is one flag for all interstitials;
        // setInterstitialReady(true) must come before the next one counts as ready.
        core_->interstitialReady = false;
    }

private:
    std::shared_ptr<FakeAds::Core> core_;
};

class FakeBanner : public BannerAd {
public:
    FakeBanner(std::shared_ptr<FakeAds::Core> core, BannerSize size) : core_(std::move(core)) {
        switch (size) {
            case BannerSize::Banner: width_ = 320, height_ = 50; break;
            case BannerSize::MediumRectangle: width_ = 300, height_ = 250; break;
            case BannerSize::Leaderboard: width_ = 728, height_ = 90; break;
            case BannerSize::WideSkyscraper: width_ = 160, height_ = 600; break;
        }
        // The creative starts as wide as the banner and changes only through resize.
        creative_ = width_;
        core_->banners.push_back(this);
    }
    ~FakeBanner() override {
        auto& v = core_->banners;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void request() override { core_->calls.push_back("banner.request"); }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int creativeWidth() const override { return creative_; }
    // Height and creative width stay as they were: a 320 by 50 Banner set to 640 reports 640 by 50
    // with a creative of 320.
    void setWidth(int w) override {
        width_ = w;
        core_->calls.push_back("banner.setWidth " + std::to_string(w));
    }
    void setPosition(int x, int y) override {
        core_->calls.push_back("banner.setPosition " + std::to_string(x) + "," + std::to_string(y));
    }
    void show() override { core_->calls.push_back("banner.show"); }

    // Acts for the service rather than the game, so it adds no line to the calls.
    void resize(int w, int h, int creative) {
        width_ = w;
        height_ = h;
        creative_ = creative;
    }

private:
    std::shared_ptr<FakeAds::Core> core_;
    int width_ = 0;
    int height_ = 0;
    int creative_ = 0;
};

const char* bannerSizeName(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return "Banner";
        case BannerSize::MediumRectangle: return "MediumRectangle";
        case BannerSize::Leaderboard: return "Leaderboard";
        case BannerSize::WideSkyscraper: return "WideSkyscraper";
    }
    return "?";
}

FakeAds::FakeAds() : core_(std::make_shared<Core>()) {
    // The video service needs the core to exist first, as it refers to it.
    core_->video = std::make_unique<FakeVideo>(*core_);
}

FakeAds::~FakeAds() = default;

void FakeAds::setVideoSupported(bool on) { core_->videoSupported = on; }
void FakeAds::setVideoAvailable(bool on) { core_->videoAvailable = on; }
void FakeAds::setInterstitialReady(bool on) { core_->interstitialReady = on; }

// Reaches the banners alive now; one created later starts at its standard size.
void FakeAds::setBannerSize(int width, int height, int creativeWidth) {
    for (FakeBanner* b : core_->banners) b->resize(width, height, creativeWidth);
}

void FakeAds::finishVideo() {
    // Copy first: the handler may replace itself.
    auto handler = core_->video->onFinished;
    if (handler) handler();
}

void FakeAds::closeInterstitial() {
    // Walk a copy, because a handler may create or destroy ads and so change the real list. Ads
    // created by a handler are not in the copy and are not called this round.
    auto live = core_->interstitials;
    for (FakeInterstitial* ad : live) {
        // Skip any that an earlier handler destroyed.
        const auto& now = core_->interstitials;
        if (std::find(now.begin(), now.end(), ad) == now.end()) continue;
        // The handler is copied out so that it survives even if it destroys the ad holding it.
        auto handler = ad->onClosed;
        if (handler) handler();
    }
}

void FakeAds::loadBanner() {
    // The same precautions as in closeInterstitial: a copied list, a check that the banner still
    // lives, and a copied handler.
    auto live = core_->banners;
    for (FakeBanner* b : live) {
        const auto& now = core_->banners;
        if (std::find(now.begin(), now.end(), b) == now.end()) continue;
        auto handler = b->onLoaded;
        if (handler) handler();
    }
}

void FakeAds::loadBanner(int width, int height, int creativeWidth) {
    // Sizes go first, so that onLoaded handlers already read the new measurements.
    setBannerSize(width, height, creativeWidth);
    loadBanner();
}

// Refers to the live list, which later calls extend and clearCalls empties; copy it to keep a
// snapshot.
const std::vector<std::string>& FakeAds::calls() const { return core_->calls; }

// Matches whole lines, arguments included; countPrefix suits lines whose arguments vary, as
// "banner.setPosition" does for any coordinates.
int FakeAds::count(const std::string& line) const {
    return static_cast<int>(std::count(core_->calls.begin(), core_->calls.end(), line));
}

int FakeAds::countPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(core_->calls.begin(), core_->calls.end(),
                                          [&](const std::string& c) { return c.starts_with(prefix); }));
}

void FakeAds::clearCalls() { core_->calls.clear(); }
bool FakeAds::videoSoundOn() const { return core_->videoSoundOn; }
int FakeAds::liveInterstitials() const { return static_cast<int>(core_->interstitials.size()); }
int FakeAds::liveBanners() const { return static_cast<int>(core_->banners.size()); }
// Reports the newest banner still alive, or 0 when there is none.
int FakeAds::bannerWidth() const { return core_->banners.empty() ? 0 : core_->banners.back()->width(); }
int FakeAds::bannerHeight() const { return core_->banners.empty() ? 0 : core_->banners.back()->height(); }

bool FakeAds::videoSupported() const { return core_->videoSupported; }
VideoAdService& FakeAds::video() { return *core_->video; }

std::unique_ptr<InterstitialAd> FakeAds::createInterstitial(const std::string& adUnitId) {
    core_->calls.push_back("interstitial.create " + adUnitId);
    return std::make_unique<FakeInterstitial>(core_);
}

std::unique_ptr<BannerAd> FakeAds::createBanner(const std::string& adUnitId, BannerSize size) {
    // The line carries the unit id and the size name, so unit "top" as a Leaderboard gives
    // "banner.create top Leaderboard".
    core_->calls.push_back("banner.create " + adUnitId + " " + bannerSizeName(size));
    return std::make_unique<FakeBanner>(core_, size);
}

}  // namespace rt
