/*
 * Builds the more-games screen from an XML list: a row of tiles for the listed games, and a
 * featured game that appears on the main menu instead. The list is asked for once the screen is on
 * the stage, with an installed copy to fall back on when it cannot be fetched or is too large.
 * Each usable entry becomes a record in xmlDatas and starts loading its picture; its button is set
 * up only when that picture arrives. Replies come later and in any order, so they check that the
 * screen still exists and find their entry by request number.
 */
#include "museum/ui/MoreMenu.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <pugixml.hpp>

#include "museum/FXSounds.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/io/Net.h"
#include "runtime/io/Picture.h"
#include "runtime/io/UrlOpener.h"

namespace fs = std::filesystem;

namespace museum {

RT_REGISTER_CLASS("museum.ui.MoreMenu", MoreMenu)

namespace {

constexpr const char* kButtonClass = "MoreButton";
constexpr const char* kNameField = "gameName";
constexpr double kNameTop = 15;

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks gives an empty string.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// At most max bytes, cut at a character boundary of the UTF-8 text.
std::string shortened(std::string s, std::size_t max) {
    if (s.size() <= max) return s;
    // Steps back while the first byte to be dropped is a continuation byte. With max 4 and "abcé",
    // whose last letter fills bytes 3 and 4, cut goes from 4 to 3 and "abc" is left, not half a
    // letter.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
    return s;
}

// True when inner is base or lies below it (both canonical).
bool inside(const fs::path& base, const fs::path& inner) {
    // Compares whole path parts, not characters, so a folder "games2" does not pass as lying below
    // "games".
    auto b = base.begin(), i = inner.begin();
    for (; b != base.end(); ++b, ++i) {
        if (i == inner.end() || *b != *i) return false;
    }
    return true;
}

}  // namespace

MoreMenu::MoreMenu(rt::Runtime& runtime) : rt_(runtime) { rt_.art->populate(*this, "MoreMenu"); }

// Gives the full path of an installed file, or nothing if the path is malformed, leaves the
// installed folder or names no regular file. relative starts from assetsDir, so it has to include
// the folder's own name.
std::optional<std::string> MoreMenu::installedFile(const std::string& assetsDir, const std::string& relative) {
    if (assetsDir.empty() || relative.empty()) return std::nullopt;
    // Only plain relative paths: no backslashes, no drive letters or schemes, no control bytes.
    for (unsigned char c : relative) {
        // Bytes from 0x80 up pass, so UTF-8 names work; read as unsigned, they cannot turn
        // negative and fall below 0x20.
        if (c == '\\' || c == ':' || c < 0x20 || c == 0x7F) return std::nullopt;
    }
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_path()) return std::nullopt;
    for (const auto& part : rel) {
        // Refused anywhere in the path, even where the result would still lie inside the folder.
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(fs::path(assetsDir) / kInstalledFolder, ec);
    if (ec) return std::nullopt;
    // The comparison needs the resolved path: a link inside the folder that leads out of it looks
    // fine by name and is caught only here.
    const fs::path real = fs::canonical(fs::path(assetsDir) / rel, ec);  // links resolved
    if (ec || real == base || !inside(base, real)) return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real.string();
}

void MoreMenu::onAddedToStage() {
    subs_ += part(*this, "backBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        setVisible(false);
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "rateBtn")->on(rt::EventType::Click, [](rt::Event&) { Main::_instance->rateNowClick(); });

    std::string server = rt_.promoServer.empty() ? std::string(kPromoServer) : rt_.promoServer;
    // The list's name is appended directly, so the server address must end in a slash.
    if (server.back() != '/') server += '/';
    pathToXML = server + (Main::OS == "IPH" ? kRemoteListIOS : kRemoteList);
    std::weak_ptr<bool> alive = alive_;
    rt_.net->get(pathToXML, [this, alive](const rt::NetResult& r) {
        // The screen may be gone when the reply comes, so this has to stand before any use of a
        // member.
        if (alive.expired()) return;
        listArrived(r.ok, r.body, r.error);
    });
}

void MoreMenu::log(const std::string& line) const { rt_.log.line("More games: " + line); }

void MoreMenu::listArrived(bool ok, const std::string& text, const std::string& error) {
    if (!ok) {
        log("cannot fetch " + pathToXML + " (" + error + "), using the installed list");
        fallback();
        return;
    }
    // Checked before parsing, so an oversized reply never reaches the XML parser.
    if (text.size() > kMaxListBytes) {
        log(pathToXML + " is larger than " + std::to_string(kMaxListBytes) + " bytes, using the installed list");
        fallback();
        return;
    }
    readList(text, true);
}

void MoreMenu::fallback() {
    // Points to the installed list from here on, so that the log lines of readList name the list
    // really being read.
    pathToXML = Main::OS == "IPH" ? kInstalledListIOS : kInstalledList;
    readInstalled(pathToXML, kMaxListBytes, [this](bool ok, const std::string& body, const std::string& error) {
        if (!ok) {
            log("no installed list: " + error);  // the screen stays empty
            return;
        }
        // Passing false keeps an installed list without entries from calling fallback() again
        // without end.
        readList(body, false);
    });
}

void MoreMenu::readInstalled(const std::string& relative, std::size_t maxBytes,
                             std::function<void(bool, const std::string&, const std::string&)> done) {
    bool ok = false;
    std::string body, error;
    if (auto file = installedFile(rt_.assetsDir, relative)) {
        std::error_code ec;
        // The size is asked for first, so a file over the limit is not read into memory at all.
        const auto size = fs::file_size(*file, ec);
        if (ec) {
            error = "cannot read " + relative;
        } else if (size > maxBytes) {
            error = relative + " is larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            std::ifstream in(*file, std::ios::binary);
            body.assign(std::istreambuf_iterator<char>(in), {});
            // A file that could not be opened leaves the stream neither good nor at its end, so
            // that failure is caught here too.
            ok = in.good() || in.eof();
            if (!ok) error = "cannot read " + relative;
        }
    } else {
        error = relative + " is not a file of the installed " + kInstalledFolder + " folder";
    }
    std::weak_ptr<bool> alive = alive_;
    // Success and failure both go through the queue, so done never runs inside this call. Callers
    // can treat an installed file like a network reply, and the check for a vanished screen is
    // made here for them.
    rt_.queue.post([alive, done = std::move(done), ok, body = std::move(body), error = std::move(error)] {
        if (!alive.expired()) done(ok, body, error);
    });
}

void MoreMenu::readList(const std::string& text, bool remote) {
    pugi::xml_document doc;
    // The encoding is fixed as UTF-8, which shortened() also counts on when it cuts names.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = doc.document_element();
    if (!parsed || std::string(root.name()) != "MOREGAMES") {
        log("cannot read the list " + pathToXML + (parsed ? std::string(": no MOREGAMES") : ": " + std::string(parsed.description())));
        return;
    }
    int games = 0;
    for (pugi::xml_node game : root.children("GAME")) {
        // Compares before counting up, so exactly kMaxGames entries are handled and the next one
        // ends the loop. Entries that addEntry leaves out count as well.
        if (games++ == kMaxGames) {
            log("more than " + std::to_string(kMaxGames) + " games listed; the rest are left out");
            break;
        }
        addEntry(kListed, game.child_value(), game.attribute("STOREURL").value(), game.attribute("IMAGEURL").value());
    }
    if (pugi::xml_node featured = root.child("FEATURED")) {
        addEntry(kFeatured, featured.child_value(), featured.attribute("STOREURL").value(),
                 featured.attribute("IMAGEURL").value());
    }
    // A list without a single usable entry is as broken as no list: the installed one stands.
    if (remote && xmlDatas.empty()) {
        log(pathToXML + " lists no games, using the installed list");
        fallback();
    }
}

void MoreMenu::addEntry(int type, const std::string& name, const std::string& storeUrl, const std::string& imageUrl) {
    // A button is set up only when its picture arrives, so an entry without one could never show.
    if (imageUrl.empty()) {
        log("an entry without IMAGEURL is left out");
        return;
    }
    Entry e;
    e.type = type;
    e.name = shortened(trimmed(name), kMaxNameBytes);
    e.storeUrl = storeUrl;
    // The number stays with the entry while xmlDatas grows, which a pointer into the vector might
    // not survive.
    e.request = nextRequest_++;
    xmlDatas.push_back(e);

    // Every picture loads at once; each is handled when it arrives.
    const int request = e.request;
    // Uses this without a check of its own: both ways of loading below test alive_ before they
    // call it.
    auto arrived = [this, request, imageUrl](bool ok, const std::string& bytes, const std::string& error) {
        if (!ok) {
            log("cannot load the picture " + imageUrl + " (" + error + ")");
            return;
        }
        std::string why;
        // Never larger than it is drawn: the tile's size at the stage's output scale.
        const double scale = std::clamp(rt_.stage ? rt_.stage->outputScale() : 1.0, 1.0, kMaxPictureScale);
        const int maxW = static_cast<int>(std::ceil(kPictureWidth * scale));
        const int maxH = static_cast<int>(std::ceil(kPictureHeight * scale));
        auto picture = bytes.size() > kMaxPictureBytes ? nullptr : rt::decodePicture(bytes, &why, maxW, maxH);
        if (!picture) {
            // An empty reason means the bytes were over the limit and were never decoded.
            log("cannot use the picture " + imageUrl + " (" + (why.empty() ? "too large" : why) + ")");
            return;
        }
        // Widened before multiplying, so a large picture cannot overflow an int.
        const std::size_t pixels = static_cast<std::size_t>(picture->width()) * picture->height();
        // The limit covers all pictures together, in order of arrival. One that does not fit is
        // dropped, yet a smaller one arriving later may still be used.
        if (heldPixels_ + pixels > kMaxHeldPixels) {
            log("not using the picture " + imageUrl + ": the pictures held would pass " +
                std::to_string(kMaxHeldPixels) + " pixels");
            return;
        }
        heldPixels_ += pixels;
        pictureArrived(request, picture);
    };
    if (rt::isWebAddress(imageUrl)) {
        std::weak_ptr<bool> alive = alive_;
        rt_.net->get(imageUrl, [alive, arrived](const rt::NetResult& r) {
            if (!alive.expired()) arrived(r.ok, r.body, r.error);
        });
    } else {
        readInstalled(imageUrl, kMaxPictureBytes, arrived);
    }
}

void MoreMenu::pictureArrived(int request, const std::shared_ptr<rt::BitmapData>& picture) {
    auto entry = std::find_if(xmlDatas.begin(), xmlDatas.end(), [&](const Entry& e) { return e.request == request; });
    // An entry gets its button once; a second picture for the same request is ignored.
    if (entry == xmlDatas.end() || entry->button) return;

    auto bitmap = std::make_shared<rt::Bitmap>(picture, true);
    bitmap->setSize(kPictureWidth, kPictureHeight);
    // Shifted by half its size, so the picture is centred on the button's origin.
    bitmap->setPosition(-kPictureWidth / 2, -kPictureHeight / 2);

    rt::Container* button = nullptr;
    if (entry->type == kListed) {
        auto created = std::dynamic_pointer_cast<rt::Container>(rt_.classes->create(kButtonClass));
        if (!created) throw rt::AssetError(std::string("art of ") + kButtonClass + " is not a container");
        // Tiles are kept in the order their pictures arrive, which may differ from the order of
        // the list.
        moreBtns.push_back(created);
        button = created.get();
        layoutRow();
    } else {
        button = Main::_instance->menu->featuredGame();
    }
    entry->button = button;

    auto* name = part<rt::TextField>(*button, kNameField);
    // The name field may itself be the lowest child, and it must stay because it is filled in
    // below.
    if (button->numChildren() > 0 && button->childAt(0) != name) button->removeChildAt(0);  // the placeholder
    subs_ += button->on(rt::EventType::Click, [this, button](rt::Event&) { entryClicked(button); });
    name->setText(entry->name);
    // Set to a fixed start first, since the next line works from the current y. With a field 40
    // high and text 25 high, y becomes 15 + 40 - 25 = 30, and the text ends at 55, where the field
    // did.
    name->setY(kNameTop);
    name->setY(name->y() + name->height() - name->textHeight());  // the text ends at the field's lower edge
    // Index 0 puts the picture beneath the name, so the text stays readable over it.
    button->addChildAt(bitmap, 0);
}

// Runs for each new tile, so the row stays centred as it grows. One tile sits at kRowCentre; three
// sit one kRowStep to its left, on it, and one to its right.
void MoreMenu::layoutRow() {
    const double n = static_cast<double>(moreBtns.size());
    double x = kRowCentre - (n / 2) * kRowStep + kRowStep / 2;
    for (auto& b : moreBtns) {
        b->setPosition(x, kRowY);
        addChild(b);
        x += kRowStep;
    }
}

void MoreMenu::entryClicked(rt::DisplayObject* button) {
    auto entry = std::find_if(xmlDatas.begin(), xmlDatas.end(), [&](const Entry& e) { return e.button == button; });
    if (entry == xmlDatas.end()) return;
    // Only store pages on the web are opened, and never through a shell.
    if (rt::isWebAddress(entry->storeUrl)) {
        rt_.opener->open(entry->storeUrl);
    } else {
        log("not opening " + entry->storeUrl);
    }
    // The sound answers the click even when the address was refused.
    FXSounds::doPlay("Click");
}

}  // namespace museum
