#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
class BitmapData;
}

namespace museum {

// Other games as a row of picture buttons. The list comes from the promotion
// server at start-up, or from the copy installed with the game when the server
// cannot be reached; its featured game fills the main menu's featuredGame.
class MoreMenu : public rt::Container {
public:
    static constexpr const char* kPromoServer = "https://promo.varnook.com/";
    static constexpr const char* kRemoteList = "app_promo/selvarkin/moreGames.xml";
    static constexpr const char* kRemoteListIOS = "app_promo/selvarkin/moreGamesIOS.xml";
    static constexpr const char* kInstalledList = "moreGames/moreGames.xml";
    static constexpr const char* kInstalledListIOS = "moreGames/moreGamesIOS.xml";
    // The installed folder that list pictures may be read from, and nothing outside it.
    static constexpr const char* kInstalledFolder = "moreGames";

    // What outside input may weigh.
    static constexpr std::size_t kMaxListBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxGames = 8;           // listed games beyond these are ignored
    static constexpr std::size_t kMaxNameBytes = 120;

    // The row of listed games.
    static constexpr double kRowY = 361;
    static constexpr double kRowCentre = 480;
    static constexpr double kRowStep = 300;

    // The picture of an entry, centred on its button's origin.
    static constexpr double kPictureWidth = 211;
    static constexpr double kPictureHeight = 154;
    // Pictures are decoded no larger than drawn: the tile at the output scale, the
    // scale counted up to this much (sharp on screens twice to four times the canvas).
    static constexpr double kMaxPictureScale = 4;
    // All the pictures the screen holds, together, in pixels: every entry at the
    // largest scale.
    static constexpr std::size_t kMaxHeldPixels =
        (kMaxGames + 1) * static_cast<std::size_t>(kPictureWidth * kMaxPictureScale + 1) *
        static_cast<std::size_t>(kPictureHeight * kMaxPictureScale + 1);

    enum EntryType { kListed = 0, kFeatured = 1 };

    struct Entry {
        int type = kListed;
        std::string name;
        std::string storeUrl;
        int request = 0;                        // the picture request that belongs to it
        rt::Container* button = nullptr;        // once its picture has arrived
    };

    explicit MoreMenu(rt::Runtime& runtime);

    // The address of the list being fetched.
    std::string pathToXML;
    // Listed games in the order of the list, then the featured one.
    std::vector<Entry> xmlDatas;
    // Buttons of the listed games, in the order in which their pictures arrived.
    std::vector<std::shared_ptr<rt::Container>> moreBtns;

    // The installed file at a path relative to the installed assets folder, if it
    // lies inside the installed more-games folder (no "..", no absolute path, no
    // backslash or scheme, and its real location stays inside).
    static std::optional<std::string> installedFile(const std::string& assetsDir, const std::string& relative);

protected:
    // Set-up, once, when the screen is first placed on the stage.
    void onAddedToStage() override;

private:
    void listArrived(bool ok, const std::string& text, const std::string& error);
    void fallback();
    // remote: the promotion server's list (an empty one gives way to the installed list).
    void readList(const std::string& text, bool remote);
    void addEntry(int type, const std::string& name, const std::string& storeUrl, const std::string& imageUrl);
    // Reads a file of the installed more-games folder as if it were a web request:
    // the answer comes on the event thread, later.
    void readInstalled(const std::string& relative, std::size_t maxBytes,
                       std::function<void(bool ok, const std::string& body, const std::string& error)> done);
    void pictureArrived(int request, const std::shared_ptr<rt::BitmapData>& picture);
    void layoutRow();
    void entryClicked(rt::DisplayObject* button);
    void log(const std::string& line) const;

    rt::Runtime& rt_;
    rt::Subscriptions subs_;
    int nextRequest_ = 1;
    std::size_t heldPixels_ = 0;
    // Answers that arrive after the screen has gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace museum
