// The game controller: one game per chapter choice, rooms created by number,
// masked to the room area under the inventory panel, and the end after room 20.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/EndScreen.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "support/GameHarness.h"

using museum::Game;
using museum::Main;
using testing_support::GameHarness;

namespace {

constexpr std::uint32_t kRoomColour = 0xff0000;

// A stand-in room: one red drawing over the whole canvas, wider than the room
// area, so that the mask shows; it counts the calls the game makes on take-down.
class TestRoom : public museum::Room {
public:
    explicit TestRoom(rt::Runtime& runtime) : Room(runtime) {
        auto d = std::make_shared<rt::Shape>();
        d->setName("drawing");
        d->graphics().fillRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, kRoomColour);
        addChild(d);
        drawing = d.get();
    }
    void zoomDone2() override { ++zoomDisposed; }
    void removeBackButton() override { ++backButtonRemoved; }
    rt::DisplayObject* drawing = nullptr;
    int zoomDisposed = 0;
    int backButtonRemoved = 0;
};

const std::vector<std::string> kTestRooms = {"museum.rooms.Room19", "museum.rooms.Room20"};

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real rooms 19 and 20 (if linked in) come back after the test.
        for (const auto& name : kTestRooms) {
            auto it = rt::ClassRegistry::declared().find(name);
            if (it != rt::ClassRegistry::declared().end()) saved_[name] = it->second;
            rt::ClassRegistry::declare(name, [](rt::Runtime& r) -> rt::DisplayPtr { return std::make_shared<TestRoom>(r); });
        }
        h.start();
    }
    void TearDown() override {
        for (const auto& name : kTestRooms) rt::ClassRegistry::withdraw(name);
        for (auto& [name, factory] : saved_) rt::ClassRegistry::declare(name, factory);
    }

    Main& host() { return h.host(); }
    Game& newGame() {
        host().gotoGame();
        return *host().game;
    }
    TestRoom* room(Game& g) { return dynamic_cast<TestRoom*>(g.room.get()); }
    std::string roomNumText(Game& g) { return dynamic_cast<rt::TextField&>(*g.inventory->find("roomNum")).text(); }

    // The canvas colour at a point, as 0xRRGGBB.
    std::uint32_t pixel(double x, double y) {
        double s = h.stage().outputScale();
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(rt::Stage::kWidth * s),
                                                           static_cast<int>(rt::Stage::kHeight * s));
        h.stage().renderTo(surf, true);
        auto* row = cairo_image_surface_get_data(surf) + static_cast<int>(y * s) * cairo_image_surface_get_stride(surf);
        std::uint32_t v = reinterpret_cast<std::uint32_t*>(row)[static_cast<int>(x * s)] & 0xffffff;
        cairo_surface_destroy(surf);
        return v;
    }

    GameHarness h{"android"};
    std::map<std::string, rt::ClassRegistry::Factory> saved_;
};

TEST_F(GameControllerTest, GotoRoomPutsTheRoomUnderThePanelMaskedToTheRoomArea) {
    Game& g = newGame();
    ASSERT_TRUE(g.gotoRoom(19));
    TestRoom* r = room(g);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(g.currentRoom, 19);
    EXPECT_EQ(g.rooms.at(19).get(), r);

    // Topmost child of the game but for the panel, and masked by the room mask.
    ASSERT_GE(g.numChildren(), 3);
    EXPECT_EQ(g.childAt(g.numChildren() - 1), g.inventory.get());
    EXPECT_EQ(g.childAt(g.numChildren() - 2), r);
    rt::DisplayObject* mask = g.getChildByName("roomMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(r->mask(), mask);
    rt::Rect mb = mask->bounds(nullptr);
    EXPECT_EQ((std::vector<double>{mb.x, mb.y, mb.w, mb.h}), (std::vector<double>{0, 0, 850, 540}));
    EXPECT_EQ(roomNumText(g), "19");

    // The room's drawing is pressed inside the room area, also under the panel's
    // left part where it draws nothing, and nowhere beyond x 850.
    EXPECT_TRUE(h.stage().reaches(r->drawing, {400, 270}));
    EXPECT_TRUE(h.stage().reaches(r->drawing, {800, 270}));
    EXPECT_FALSE(h.stage().reaches(r->drawing, {900, 270}));
    EXPECT_FALSE(h.stage().reaches(r->drawing, {855, 20}));
    // The panel's background lets presses through, its buttons do not.
    auto* bg = g.inventory->getChildByName("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->mouseEnabled());
    EXPECT_FALSE(bg->mouseChildren());
    EXPECT_TRUE(h.stage().reaches(museum::part(*g.inventory, "options"), {822, 102}));

    // Nor is it drawn beyond x 850: with the panel out of the way the canvas shows nothing there.
    g.inventory->setVisible(false);
    EXPECT_EQ(pixel(400, 270), kRoomColour);
    EXPECT_EQ(pixel(845, 270), kRoomColour);
    EXPECT_NE(pixel(855, 270), kRoomColour);
    EXPECT_NE(pixel(900, 270), kRoomColour);
}

TEST_F(GameControllerTest, NextRoomReplacesTheRoomAndAfterRoomTwentyShowsTheEnd) {
    Game& g = newGame();
    ASSERT_TRUE(g.gotoRoom(19));
    auto first = g.room;
    TestRoom* r19 = room(g);

    g.gotoNextRoom();
    TestRoom* r20 = room(g);
    ASSERT_NE(r20, nullptr);
    ASSERT_NE(r20, r19);
    EXPECT_EQ(g.currentRoom, 20);
    EXPECT_EQ(first->parent(), nullptr) << "the completed room leaves the game";
    EXPECT_EQ(r19->zoomDisposed, 1);
    EXPECT_EQ(r19->backButtonRemoved, 1);
    EXPECT_EQ(g.rooms.at(19), first) << "rooms keeps every room it created";
    EXPECT_EQ(g.childAt(g.numChildren() - 1), g.inventory.get());
    EXPECT_EQ(g.childAt(g.numChildren() - 2), r20);
    EXPECT_EQ(r20->mask(), g.getChildByName("roomMask"));
    EXPECT_EQ(roomNumText(g), "20");
    EXPECT_TRUE(g.inventory->visible());

    int children = g.numChildren();
    g.intro->setVisible(true);
    g.gotoNextRoom();
    EXPECT_EQ(g.currentRoom, 21);
    EXPECT_TRUE(host().end->visible());
    EXPECT_FALSE(g.inventory->visible());
    EXPECT_FALSE(g.intro->visible());
    EXPECT_EQ(g.room.get(), r20) << "no new room after the last one";
    EXPECT_EQ(r20->parent(), &g);
    EXPECT_EQ(g.numChildren(), children);
    EXPECT_EQ(r20->zoomDisposed, 0);
    EXPECT_EQ(g.rooms.at(21), nullptr);
}

TEST_F(GameControllerTest, ARoomWithoutAClassIsLoggedAndTheGameStaysResponsive) {
    // A room whose code class is not in the build: room 18's, taken out for the test.
    const std::optional<int> n = 18;
    const std::string cls = "museum.rooms.Room18";
    if (auto it = rt::ClassRegistry::declared().find(cls); it != rt::ClassRegistry::declared().end())
        saved_[cls] = it->second;
    rt::ClassRegistry::withdraw(cls);

    std::vector<std::string> log;
    h.app->runtime().log.setSink([&](std::string_view l) { log.emplace_back(l); });
    Game& g = newGame();
    ASSERT_TRUE(g.gotoRoom(19));
    TestRoom* before = room(g);
    EXPECT_FALSE(g.gotoRoom(*n));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(cls) != std::string::npos; }))
        << "no log line names " << cls;
    EXPECT_EQ(g.currentRoom, *n);
    EXPECT_EQ(before->parent(), nullptr);

    // Presses still work: the panel's options button, the empty room area, and another room.
    h.click(museum::part(*g.inventory, "options"));
    EXPECT_TRUE(host().options->visible());
    h.click(museum::part(*host().options, "backBtn"));
    EXPECT_FALSE(host().options->visible());
    h.stage().pointerDown(400, 270);
    h.stage().pointerUp(400, 270);
    h.wait(0.5);
    ASSERT_TRUE(g.gotoRoom(19));
    EXPECT_TRUE(h.stage().reaches(room(g)->drawing, {400, 270}));
    EXPECT_EQ(roomNumText(g), "19");
}

TEST_F(GameControllerTest, ChoosingAChapterTwiceReplacesTheFirstGame) {
    Game& first = newGame();
    first.gotoRoom(19);
    std::shared_ptr<Game> firstGame = host().game;
    EXPECT_EQ(Game::_instance, firstGame.get());
    // Back to the carousel as the options screen's main-menu button leaves it.
    host().menu->setVisible(true);
    host().chapters->setVisible(true);

    Game& second = newGame();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(Game::_instance, &second);
    EXPECT_EQ(firstGame->parent(), nullptr) << "the first game leaves the display";
    EXPECT_EQ(host().childAt(host().numChildren() - 1), &second) << "the new game lies on top of every screen";
    EXPECT_FALSE(host().menu->visible());
    EXPECT_FALSE(host().chapters->visible());
    EXPECT_EQ(second.room, nullptr) << "no room until the caller asks for one";
    // Each game's narrator overlay sits in the host, just beneath its game.
    EXPECT_EQ(host().childIndex(second.intro.get()), host().numChildren() - 2);
    EXPECT_FALSE(second.intro->visible());
    EXPECT_EQ(second.inventory->x(), 746);
    EXPECT_EQ(second.inventory->y(), 0);
}

TEST_F(GameControllerTest, AnOpenChapterButtonStartsAGameAtItsRoom) {
    host().gameInfo["curChapter"] = 19;
    host().chapters->initChapter(19);
    h.click(museum::part(*host().menu, "playBtn"));
    ASSERT_TRUE(host().chapters->visible());
    h.click(host().chapters->buttons()[18].get());  // chapter 19, one slot left of the centre
    ASSERT_TRUE(host().game);
    Game& g = *host().game;
    EXPECT_EQ(g.currentRoom, 19);
    EXPECT_NE(room(g), nullptr);
    EXPECT_FALSE(host().chapters->visible());
    EXPECT_FALSE(host().menu->visible());
    EXPECT_EQ(host().childAt(host().numChildren() - 1), &g);
    EXPECT_EQ(h.sound().startedSince().back(), "Click");
}

}  // namespace
