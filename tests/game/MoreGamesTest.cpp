// The more-games screen against a real web server on 127.0.0.1: the list and its
// pictures, the row by arrival order, the featured game in the main menu, the
// installed list when the server fails, and what it does with hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "support/GameHarness.h"
#include "support/Pictures.h"
#include "support/TinyHttpServer.h"

using namespace std::chrono_literals;
using museum::MoreMenu;
using testing_support::GameHarness;
using testing_support::nap;
using testing_support::TempDir;
using testing_support::TinyHttpServer;
namespace fs = std::filesystem;

namespace {

// The path is joined from adjacent string literals, so RARORU_TEST_DIR must be defined as a quoted
// string. The picture names below are relative to this folder, which lets the same constant serve
// as an IMAGEURL in a list and as a file to read or copy here.
const std::string kAssets = RARORU_TEST_DIR "/../assets";
const std::string kList = "/app_promo/selvarkin/moreGames.xml";
const std::string kListIOS = "/app_promo/selvarkin/moreGamesIOS.xml";
const std::string kLighthouse = "moreGames/211x154_Lighthouse.jpg";
const std::string kClockwork = "moreGames/211x154_Clockwork.jpg";

// Binary mode keeps the picture bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string jpegBytes() { return readFile(fs::path(kAssets) / kLighthouse); }

// One line of a list: tag GAME or FEATURED; imageUrl null for no IMAGEURL attribute.
std::string entry(const std::string& tag, const std::string& name, const std::string& store, const char* imageUrl) {
    // Nothing is escaped: names and addresses go into the XML as they are, which lets a test put
    // in bytes that are not UTF-8. A null imageUrl leaves the attribute out, while "" writes an
    // empty one; the two are separate cases below.
    std::string e = "<" + tag + " STOREURL=\"" + store + "\"";
    if (imageUrl) e += std::string(" IMAGEURL=\"") + imageUrl + "\"";
    return e + ">" + name + "</" + tag + ">\n";
}

// The comment ahead of the root element makes the reader get past a node that is not MOREGAMES in
// every list built here.
std::string listOf(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- promotion list -->\n<MOREGAMES>\n" + entries + "</MOREGAMES>\n";
}

void serve(TinyHttpServer& server, const std::string& path, const std::string& body,
           std::chrono::milliseconds delay = 0ms) {
    // The handler runs after serve() has returned, so it must hold body and delay by value;
    // references to the arguments would dangle. The delay passes before any part of the answer is
    // sent, which is how the tests set the order of arrival.
    server.route(path, [body, delay](int fd, const std::atomic<bool>& stopping) {
        nap(delay, stopping);
        TinyHttpServer::send(fd, TinyHttpServer::response(200, body));
    });
}

std::string storeOf(const std::string& word) { return "https://play.example.com/store/" + word; }

class MoreGamesTest : public ::testing::Test {
protected:
    // Keeps a proxy configured in the environment from taking the requests to the local server.
    // The last argument replaces a value that is already set.
    void SetUp() override { ::setenv("no_proxy", "127.0.0.1", 1); }

    // Starts the game against the server and waits until the list and pictures are in.
    void start(GameHarness& h) {
        // The server has to answer and promoServer has to be set before h.start(), because the
        // list is requested as the game comes up. settle() must follow, or the row would be read
        // before the pictures are in.
        server.start();
        h.options.promoServer = server.url("/");
        h.start();
        h.settle();
    }

    static MoreMenu& more(GameHarness& h) { return *h.host().more; }
    static rt::Container& featured(GameHarness& h) { return *h.host().menu->featuredGame(); }
    static std::string nameOn(const rt::Container& button) { return museum::part<rt::TextField>(button, "gameName")->text(); }

    // The row as laid out: name and position of each listed button, left to right.
    static std::vector<std::string> row(GameHarness& h) {
        // moreBtns is in order of arrival, so the buttons are sorted by x to get what a player
        // sees from left to right. Positions are cut to whole numbers, giving text such as "Gear
        // Tower@330,361".
        std::vector<rt::Container*> buttons;
        for (auto& b : more(h).moreBtns) {
            EXPECT_EQ(b->parent(), &more(h));
            buttons.push_back(b.get());
        }
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        std::vector<std::string> out;
        for (auto* b : buttons) out.push_back(nameOn(*b) + "@" + std::to_string(int(b->x())) + "," + std::to_string(int(b->y())));
        return out;
    }

    // The button of the row that shows this name (null if none).
    static rt::Container* buttonNamed(GameHarness& h, const std::string& name) {
        // Compares with the text as shown, so a name listed with blanks around it must be asked
        // for without them. Of several equal names the first to arrive is returned.
        for (auto& b : more(h).moreBtns)
            if (nameOn(*b) == name) return b.get();
        return nullptr;
    }

    // Clicks the object (an entry button on its picture) and says which address was
    // opened ("" if none) and whether "Click" sounded.
    static std::pair<std::string, bool> clickOn(GameHarness& h, rt::DisplayObject* object) {
        // Both counts are taken before the click, so addresses and sounds from earlier clicks in
        // the same game are not mistaken for its result.
        const std::size_t opened = h.opener().opened.size();
        const std::size_t sounds = h.sound().events().size();
        auto* button = object->asContainer();
        // An entry button is clicked on its bottom child, which is the picture or, where none
        // came, the placeholder. Other objects, such as the rating button, are clicked directly;
        // asContainer() may give null for them, hence the first test.
        h.click(button && button->className() == "MoreButton" ? button->childAt(0) : object);
        auto started = h.sound().startedSince(sounds);
        bool click = std::find(started.begin(), started.end(), "Click") != started.end();
        return {h.opener().opened.size() > opened ? h.opener().opened.back() : "", click};
    }

    // Has to come before clicks on listed games or on the rating button, which stand on this
    // screen. ASSERT_TRUE needs a function that returns void, and a failure leaves only this
    // function.
    static void openMoreGames(GameHarness& h) {
        h.click(museum::part(*h.host().menu, "moreBtn"));
        ASSERT_TRUE(more(h).visible());
    }

    // Each test gets its own server. As a member it outlives the harness declared in the test
    // body, so the game is gone before its server is.
    TinyHttpServer server;
};

}  // namespace

TEST_F(MoreGamesTest, ListedGamesStandInARowAndTheFeaturedGameFillsTheMainMenu) {
    // The blanks and the line break around "Gear Tower" are expected to be trimmed. Of the two
    // FEATURED entries only the first may count, so the second has its own store address and
    // picture to give it away.
    serve(server, kList,
          listOf(entry("GAME", "Lantern Vault", storeOf("lantern"), server.url("/lantern.jpg").c_str()) +
                 entry("GAME", "  Gear Tower\n", storeOf("gear"), kClockwork.c_str()) +
                 entry("FEATURED", "Lantern Vault", storeOf("lantern-featured"), server.url("/lantern.jpg").c_str()) +
                 entry("FEATURED", "Second featured", storeOf("ignored"), kClockwork.c_str())));
    // The delay makes the downloaded picture lose to the installed one every time; without it the
    // order of the row would be a race.
    serve(server, "/lantern.jpg", jpegBytes(), 150ms);
    GameHarness h;
    start(h);

    // The installed picture is read at once; the downloaded one comes later, so it stands second.
    EXPECT_EQ(row(h), (std::vector<std::string>{"Gear Tower@330,361", "Lantern Vault@630,361"}));
    ASSERT_EQ(more(h).xmlDatas.size(), 3u);  // listed games in list order, then the first featured one
    EXPECT_EQ(more(h).xmlDatas[2].type, MoreMenu::kFeatured);
    // One request for the listed game and one for the featured game: the same address is fetched
    // for each entry that names it.
    EXPECT_EQ(server.hits("/lantern.jpg"), 2);

    // Each button: the picture at the bottom, 211 x 154 centred on the origin, smoothed;
    // the name ending at the lower edge of its field.
    std::vector<rt::Container*> buttons = {more(h).moreBtns[0].get(), more(h).moreBtns[1].get(), &featured(h)};
    for (auto* b : buttons) {
        SCOPED_TRACE(nameOn(*b));
        auto* picture = dynamic_cast<rt::Bitmap*>(b->childAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->smoothing());
        // Half of 211 is 105.5 and half of 154 is 77, so this corner puts the middle of the
        // picture on the button's origin.
        EXPECT_DOUBLE_EQ(picture->x(), -105.5);
        EXPECT_DOUBLE_EQ(picture->y(), -77);
        EXPECT_NEAR(picture->width(), 211, 1e-9);
        EXPECT_NEAR(picture->height(), 154, 1e-9);
        auto* name = museum::part<rt::TextField>(*b, "gameName");
        EXPECT_NEAR(name->y() + name->textHeight(), 15 + name->height(), 1e-9);
        // Guards the check above, which a text without any height could otherwise meet by position
        // alone.
        EXPECT_GT(name->textHeight(), 0);
    }
    // The placeholder gave way to the picture.
    auto fresh = h.app->runtime().classes->create("MoreButton");
    // One child was added and one removed, so the count equals that of an untouched button. A
    // placeholder left under the picture would make it one higher.
    EXPECT_EQ(featured(h).numChildren(), fresh->asContainer()->numChildren());
    EXPECT_EQ(nameOn(featured(h)), "Lantern Vault");

    // The featured game in the main menu opens its store page and clicks.
    EXPECT_EQ(clickOn(h, &featured(h)), std::make_pair(storeOf("lantern-featured"), true));
    // So do the listed games, on the more-games screen.
    openMoreGames(h);
    EXPECT_EQ(clickOn(h, buttonNamed(h, "Gear Tower")), std::make_pair(storeOf("gear"), true));
    EXPECT_EQ(clickOn(h, buttonNamed(h, "Lantern Vault")), std::make_pair(storeOf("lantern"), true));
    // Rating opens the game's own page without a click sound.
    EXPECT_EQ(clickOn(h, museum::part(more(h), "rateBtn")), std::make_pair(std::string(museum::Main::kStoreAndroid), false));
}

TEST_F(MoreGamesTest, HugePicturesAreHeldNoLargerThanTheyAreDrawn) {
    const std::string huge = testing_support::flatPng(4096);
    // The file must pass the limit on bytes. Otherwise the picture would be refused for its weight
    // and its size in memory would never be tested.
    ASSERT_LT(huge.size(), MoreMenu::kMaxPictureBytes);
    std::string entries;
    // Each game has an address of its own, so a full list of pictures is downloaded and held at
    // the same time.
    for (int i = 0; i < MoreMenu::kMaxGames; ++i) {
        const std::string path = "/huge" + std::to_string(i) + ".png";
        serve(server, path, huge);
        entries += entry("GAME", "Huge " + std::to_string(i), storeOf("huge"), server.url(path).c_str());
    }
    serve(server, kList, listOf(entries + entry("FEATURED", "Huge", storeOf("huge"), server.url("/huge0.png").c_str())));
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        GameHarness h;
        h.options.scale = scale;
        // The fixture's server is started once, by start() in the first pass. The second pass
        // repeats the other steps of start() against the server that is already running.
        if (scale == 1.0) start(h);
        else {
            h.options.promoServer = server.url("/");
            h.start();
            h.settle();
        }
        ASSERT_EQ(more(h).moreBtns.size(), static_cast<std::size_t>(MoreMenu::kMaxGames));
        std::vector<rt::Container*> buttons = {&featured(h)};
        for (auto& b : more(h).moreBtns) buttons.push_back(b.get());
        for (auto* b : buttons) {
            auto* picture = dynamic_cast<rt::Bitmap*>(b->childAt(0));
            ASSERT_NE(picture, nullptr);
            // The pixels held follow the scale of the screen while the drawn size does not: at
            // scale 2 the bitmap is twice kPictureWidth across, yet width() still gives 211.
            EXPECT_EQ(picture->bitmapData()->width(), static_cast<int>(MoreMenu::kPictureWidth * scale));
            EXPECT_EQ(picture->bitmapData()->height(), static_cast<int>(MoreMenu::kPictureHeight * scale));
            EXPECT_NEAR(picture->width(), 211, 1e-9);  // drawn as ever
        }
    }
}

TEST_F(MoreGamesTest, TheRowFollowsTheOrderInWhichPicturesArrive) {
    // The first listed picture comes last, the last first.
    serve(server, kList,
          listOf(entry("GAME", "Slow", storeOf("slow"), server.url("/slow.jpg").c_str()) +
                 entry("GAME", "Middle", storeOf("middle"), server.url("/middle.jpg").c_str()) +
                 entry("GAME", "Quick", storeOf("quick"), server.url("/quick.jpg").c_str())));
    // Delays of 400, 200 and 0 ms turn the list round: the last entry arrives first. The gaps are
    // wide so that small differences in timing cannot change the order.
    serve(server, "/slow.jpg", jpegBytes(), 400ms);
    serve(server, "/middle.jpg", jpegBytes(), 200ms);
    serve(server, "/quick.jpg", jpegBytes());
    GameHarness h;
    start(h);

    // Three buttons, 300 apart and centred on 480, start at 180.
    EXPECT_EQ(row(h), (std::vector<std::string>{"Quick@180,361", "Middle@480,361", "Slow@780,361"}));
    EXPECT_EQ(nameOn(*more(h).moreBtns.front()), "Quick");
    ASSERT_EQ(more(h).xmlDatas.size(), 3u);
    EXPECT_EQ(more(h).xmlDatas.front().name, "Slow");  // the entries keep the list's order
    EXPECT_EQ(nameOn(featured(h)), "Coming soon");     // no FEATURED entry: the placeholder stays
}

TEST_F(MoreGamesTest, WhenTheServerFailsTheInstalledListIsUsed) {
    // One way for the server to fail and what the player should then see. routes prepares the
    // server of that case before it starts; leaving it empty means the list is not found.
    struct Case {
        const char* what;
        std::string platform;
        std::function<void(TinyHttpServer&)> routes;
        std::vector<std::string> row;  // empty: the screen stays empty
        std::string featuredStore;     // empty: the featured game keeps its placeholder
    };
    // The two games of the installed list, in the order and at the places a finished row has.
    // Their featured game leads to a different store on each platform, hence the two addresses
    // below.
    const std::vector<std::string> installed = {"Lighthouse Mystery@330,361", "Clockwork Tower@630,361"};
    const std::string android = "https://play.google.com/store/apps/details?id=com.varnook.clockworktower";
    const std::string ios = "https://apps.apple.com/app/clockwork-tower/id1582043948";
    // The installed list steps in when no list arrives, when it is too late or too large, and when
    // a readable list has no entry with a picture. An answer that arrives but is not a readable
    // MOREGAMES document, the empty one included, is not replaced: the row stays empty and the
    // placeholder stays.
    const std::vector<Case> cases = {
        {"no list on the server", "auto", [](TinyHttpServer&) {}, installed, android},
        {"no list on the server, iOS", "ios", [](TinyHttpServer&) {}, installed, ios},
        {"an answer slower than the time-out", "auto",
         [](TinyHttpServer& s) { serve(s, kList, listOf(entry("GAME", "Late", storeOf("late"), kLighthouse.c_str())), 3000ms); },
         installed, android},
        {"a list larger than a list can be", "auto",
         [](TinyHttpServer& s) {
             // The padding alone is as long as the limit, so the whole answer exceeds it. The
             // entry has a good picture, so a reader that ignored the limit could not arrive at
             // the installed row by chance.
             serve(s, kList, listOf("<!--" + std::string(MoreMenu::kMaxListBytes, '-') + "-->" +
                                    entry("GAME", "Huge", storeOf("huge"), kLighthouse.c_str())));
         },
         installed, android},
        {"a list that does not parse", "auto",
         [](TinyHttpServer& s) { serve(s, kList, "<MOREGAMES><GAME STOREURL=\"https://x/\" IMAGEURL=\"" + kLighthouse + "\">Half"); },
         {}, ""},
        {"a document of another kind", "auto",
         [](TinyHttpServer& s) { serve(s, kList, "<html><GAME STOREURL=\"https://x/\" IMAGEURL=\"" + kLighthouse + "\">Html</GAME></html>"); },
         {}, ""},
        {"an empty answer", "auto", [](TinyHttpServer& s) { serve(s, kList, ""); }, {}, ""},
        {"a list without entries", "auto", [](TinyHttpServer& s) { serve(s, kList, listOf("")); }, installed, android},
        {"a list whose entries have no pictures", "auto",
         [](TinyHttpServer& s) { serve(s, kList, listOf(entry("GAME", "Blank", storeOf("blank"), nullptr))); },
         installed, android},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has its own server, so routes and hit counts of one case cannot reach the
        // next.
        TinyHttpServer s;
        c.routes(s);
        s.start();
        GameHarness h(c.platform);
        h.options.promoServer = s.url("");  // without the closing slash
        // Far shorter than the 3000 ms of the slow case. Waiting for that answer would also break
        // the 2500 ms bound below, so the test tells giving up from waiting.
        h.options.netTimeout = 0.5;
        const auto began = std::chrono::steady_clock::now();
        h.start();
        h.settle();
        EXPECT_LT(std::chrono::steady_clock::now() - began, 2500ms);
        // Exactly one request: a failed list is not asked for again. The path also shows that the
        // platform chose the list and that an address without the closing slash still leads to it.
        EXPECT_EQ(s.hits(c.platform == "ios" ? kListIOS : kList), 1);
        EXPECT_EQ(row(h), c.row);
        if (c.featuredStore.empty()) {
            EXPECT_EQ(nameOn(featured(h)), "Coming soon");
            // The bottom child not being a bitmap shows that no picture took the placeholder's
            // place, and a click on it must open nothing.
            EXPECT_EQ(dynamic_cast<rt::Bitmap*>(featured(h).childAt(0)), nullptr);
            EXPECT_EQ(clickOn(h, &featured(h)).first, "");
        } else {
            EXPECT_EQ(nameOn(featured(h)), "Clockwork Tower");
            EXPECT_EQ(clickOn(h, &featured(h)), std::make_pair(c.featuredStore, true));
        }
        h.wait(0.5);  // the game goes on
        EXPECT_TRUE(h.host().menu->visible());
    }
}

TEST_F(MoreGamesTest, EntriesWithUnsafeOrBrokenPicturesOrStorePagesAreLeftOutAlone) {
    // An installed folder of our own, with a picture outside moreGames/ and a link leading out of it.
    TempDir assets;
    // The game needs its own art and sounds to start, so these are linked. moreGames is a real
    // folder, because the test decides what lies in it.
    fs::create_directory_symlink(fs::path(kAssets) / "art", assets / "art");
    fs::create_directory_symlink(fs::path(kAssets) / "sounds", assets / "sounds");
    fs::create_directories(assets / "moreGames");
    fs::copy_file(fs::path(kAssets) / kLighthouse, assets / kLighthouse);
    // A copy of a good picture: when it is refused, the reason can only be where it lies, not what
    // it contains. The link below leads to the same file.
    fs::copy_file(fs::path(kAssets) / kLighthouse, assets / "outside.jpg");
    fs::create_symlink(assets / "outside.jpg", assets / "moreGames/link.jpg");
    // The absolute path of a file that does lie inside moreGames. It is still to be refused, as
    // only relative names are accepted.
    const std::string inside = (assets / kLighthouse).string();

    // shown and opens are separate because a bad store address does not remove a game: it is
    // listed and clicks, but opens nothing. A bad picture address does remove it.
    struct Game {
        std::string name;
        std::string store;
        std::optional<std::string> image;  // IMAGEURL, if any ("@/x" is the test server's /x)
        bool shown;
        std::string opens;  // when shown and clicked
    };
    // Lists of at most kMaxGames, each with the two good entries to show that the others change nothing.
    const std::vector<std::vector<Game>> lists = {
        {
            {"Installed", storeOf("installed"), kLighthouse, true, storeOf("installed")},
            {"Downloaded", storeOf("downloaded"), "@/good.jpg", true, storeOf("downloaded")},
            {"File page", "file:///etc/passwd", kLighthouse, true, ""},
            {"Script page", "javascript:alert(1)", "@/good.jpg", true, ""},
            {"No picture", storeOf("none"), std::nullopt, false, ""},
            {"Picture missing", storeOf("missing"), "@/missing.jpg", false, ""},
            {"Not a picture", storeOf("noise"), "@/noise.jpg", false, ""},
            {"Picture too heavy", storeOf("heavy"), "@/heavy.jpg", false, ""},
        },
        {
            {"Installed", storeOf("installed"), kLighthouse, true, storeOf("installed")},
            {"Downloaded", storeOf("downloaded"), "@/good.jpg", true, storeOf("downloaded")},
            {"Up and out", storeOf("up"), "moreGames/../outside.jpg", false, ""},
            {"Beside the folder", storeOf("beside"), "outside.jpg", false, ""},
            {"Absolute", storeOf("absolute"), inside, false, ""},
            {"File address", storeOf("file"), "file://" + inside, false, ""},
            {"Backslashes", storeOf("backslash"), "moreGames\\211x154_Lighthouse.jpg", false, ""},
            {"Link leading out", storeOf("link"), "moreGames/link.jpg", false, ""},
        },
        {
            {"Installed", storeOf("installed"), kLighthouse, true, storeOf("installed")},
            {"Downloaded", storeOf("downloaded"), "@/good.jpg", true, storeOf("downloaded")},
            {"Other scheme", storeOf("ftp"), "ftp://127.0.0.1/good.jpg", false, ""},
            {"Blank", storeOf("blank"), "", false, ""},
            {"Odd \xC3 bytes \xff", storeOf("odd"), "@/good.jpg", true, storeOf("odd")},  // not UTF-8, shown as it can be
        },
    };
    for (std::size_t l = 0; l < lists.size(); ++l) {
        SCOPED_TRACE("list " + std::to_string(l + 1));
        // A longer list would be cut at kMaxGames, and the entries lost at its end would look as
        // if they had been refused.
        ASSERT_LE(lists[l].size(), std::size_t(MoreMenu::kMaxGames));
        TinyHttpServer s;
        // Server addresses are known only once a server exists, so the table marks them with "@":
        // "@/good.jpg" becomes s.url("/good.jpg"). Asking rfind for position 0 tests for the
        // prefix; other values pass unchanged.
        auto address = [&](const std::string& image) { return image.rfind("@", 0) == 0 ? s.url(image.substr(1)) : image; };
        std::string entries;
        // The string made by address() lives until the end of this statement, long enough for
        // entry() to copy the text behind the pointer.
        for (const auto& g : lists[l]) entries += entry("GAME", g.name, g.store, g.image ? address(*g.image).c_str() : nullptr);
        // Leads by way of ".." to a picture that exists. With it refused, the main menu keeps
        // "Coming soon"; the installed list does not step in for the featured game alone while
        // listed games are shown.
        entries += entry("FEATURED", "Featured up and out", storeOf("featured"), "../assets/moreGames/211x154_Lighthouse.jpg");
        serve(s, kList, listOf(entries));
        serve(s, "/good.jpg", jpegBytes());
        // Starts as a JPEG does but has only filler behind it, so a look at the first bytes is not
        // enough to refuse it; it has to fail when decoded.
        serve(s, "/noise.jpg", std::string("\xff\xd8\xff") + std::string(5000, '\x5a'));
        // A good picture with padding behind it. Its content could be decoded, so only the limit
        // on bytes can keep it out.
        serve(s, "/heavy.jpg", jpegBytes() + std::string(MoreMenu::kMaxPictureBytes, '\0'));
        s.start();

        GameHarness h;
        h.options.assetsDir = assets.path().string();
        h.options.promoServer = s.url("/");
        h.start();
        h.settle();

        std::vector<std::string> shown, expected;
        for (auto& b : more(h).moreBtns) shown.push_back(nameOn(*b));
        for (const auto& g : lists[l])
            if (g.shown) expected.push_back(g.name);
        // Installed and downloaded pictures arrive in no fixed order here, so both lists of names
        // are sorted before they are compared.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(nameOn(featured(h)), "Coming soon");

        openMoreGames(h);
        for (const auto& g : lists[l]) {
            if (!g.shown) continue;
            SCOPED_TRACE(g.name);
            rt::Container* b = buttonNamed(h, g.name);
            ASSERT_NE(b, nullptr);
            // The click sounds for every shown game, even for one whose store address is not
            // opened, so the second value is true throughout.
            EXPECT_EQ(clickOn(h, b), std::make_pair(g.opens, true));
        }
    }
}

TEST_F(MoreGamesTest, ALongListIsCutAfterTheMostGamesTheScreenTakes) {
    std::string entries;
    // The three extra games stand before the FEATURED entry, so the test also shows that reading
    // goes on after the row is full and that the featured game does not count towards kMaxGames.
    for (int i = 0; i < MoreMenu::kMaxGames + 3; ++i)
        entries += entry("GAME", "Game " + std::to_string(i), storeOf(std::to_string(i)), kLighthouse.c_str());
    entries += entry("FEATURED", "Still featured", storeOf("featured"), kClockwork.c_str());
    serve(server, kList, listOf(entries));
    GameHarness h;
    start(h);
    EXPECT_EQ(more(h).moreBtns.size(), std::size_t(MoreMenu::kMaxGames));
    EXPECT_EQ(nameOn(featured(h)), "Still featured");
}

TEST(InstalledFileTest, OnlyFilesInsideTheInstalledFolder) {
    // canonical() gives an absolute path with links resolved and throws if the file is missing.
    // installedFile must return this same form.
    const std::string real = fs::canonical(fs::path(kAssets) / kClockwork).string();
    EXPECT_EQ(MoreMenu::installedFile(kAssets, kClockwork), real);
    // A "." in the path is harmless and resolves to the same file, while ".." is refused below
    // even where it leads back to an accepted picture.
    EXPECT_EQ(MoreMenu::installedFile(kAssets, "moreGames/./211x154_Clockwork.jpg"), real);
    // Folders, missing files, files outside moreGames and absolute paths are refused, and so are
    // names with a backslash, a drive prefix or a line break at the end.
    for (const std::string bad : std::vector<std::string>{"", "moreGames", "moreGames/", "moreGames/none.jpg", "art/ui/MoreButton.svg",
                                  "moreGames/../art/ui/MoreButton.svg", "../assets/" + kClockwork, "/etc/passwd",
                                  "moreGames\\211x154_Clockwork.jpg", "C:moreGames/211x154_Clockwork.jpg",
                                  "moreGames/211x154_Clockwork.jpg\n"}) {
        EXPECT_EQ(MoreMenu::installedFile(kAssets, bad), std::nullopt) << bad;
    }
    // Without an installed folder even a good name finds nothing; it must not be looked up from
    // the working directory or the root.
    EXPECT_EQ(MoreMenu::installedFile("", kClockwork), std::nullopt);
}
