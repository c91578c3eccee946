#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Banner advertisement, drawn by the service above the whole program.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void request() = 0;
    virtual int width() const = 0;           // device pixels
    virtual int height() const = 0;
    virtual int creativeWidth() const = 0;   // width of the loaded creative
    virtual void setWidth(int w) = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void show() = 0;
    std::function<void()> onLoaded;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void request() = 0;
    virtual bool ready() const = 0;
    virtual void show() = 0;
    std::function<void()> onClosed;
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual void create(const std::vector<std::string>& appIds) = 0;
    virtual bool available() const = 0;
    virtual void play() = 0;
    virtual void setSoundOn(bool on) = 0;
    std::function<void()> onFinished;
};

// Standard banner sizes the service offers, in this order.
enum class BannerSize { Banner, MediumRectangle, Leaderboard, WideSkyscraper };

// The advertising services of a platform.
class AdServices {
public:
    virtual ~AdServices() = default;
    virtual bool videoSupported() const = 0;
    virtual VideoAdService& video() = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerSize size) = 0;
};

}  // namespace rt
