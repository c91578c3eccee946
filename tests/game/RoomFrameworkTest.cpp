// The room framework: closeups opened by name and closed together by Back, one
// back button, the zoom in and out with their snapshot, completion and progress,
// and the pick-up rule for a full inventory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/rooms/Closeup.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Shape.h"
#include "support/GameHarness.h"

using museum::Game;
using museum::Inventory;
using testing_support::GameHarness;

namespace {

// Makes a named rectangle. The fill starts at 0,0 in the shape's own coordinates and the position
// carries the place, so the shape's bounds begin at x, y.
std::shared_ptr<rt::Shape> spot(const std::string& name, double x, double y, double w, double h, std::uint32_t c) {
    auto s = std::make_shared<rt::Shape>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().fillRect(0, 0, w, h, c);
    return s;
}

// A closeup drawn by code: a full room-area cover with one pick-up.
class TestCloseup : public museum::Closeup {
public:
    // The cover goes in first and so lies below the gem. It spans the room area, which is why a
    // press aimed at a room button lands in the closeup while this is open.
    explicit TestCloseup(rt::Runtime& r) : Closeup(r) {
        addChild(spot("cover", 0, 0, 850, 540, 0x204060));
        addChild(spot("gem", 300, 200, 60, 60, 0xffd24a));
    }
};

// A room drawn by code with three closeup buttons, a pick-up and an exit.
class TestRoom : public museum::Room {
public:
    static constexpr int kId = 18;
    explicit TestRoom(rt::Runtime& runtime) : Room(runtime) {
        // The id, the number of closeups, the children and the declared names are all in place
        // before Room::init() runs; the press handlers and showMe() come after it.
        roomId = kId;
        numCloseups = 3;
        addChild(spot("wall", 0, 0, 850, 540, 0x402020));
        // The buttons stand at x = 100 + 150 * k, so at 250, 400 and 550, all at y = 100.
        for (int k = 1; k <= 3; ++k) addChild(spot("closeup_btn_" + std::to_string(k), 100 + 150 * k, 100, 80, 80, 0x808080));
        // closeup_btn_2 carries a named label over its whole face.
        auto btn2 = std::make_shared<rt::Container>();
        btn2->setName("closeup_btn_2");
        btn2->addChild(spot("face", 400, 100, 80, 80, 0x808080));
        btn2->addChild(spot("label", 400, 100, 80, 80, 0xa0a0a0));
        // The plain button goes before the container joins, so that one child alone bears the
        // name. The container's parts sit at 400, 100, the place the plain button had (100 + 150 *
        // 2).
        removeChild(getChildByName("closeup_btn_2"));
        addChild(btn2);
        addChild(spot("closeup_btn_x", 100, 300, 60, 60, 0x808080));  // not a digit: opens nothing
        addChild(spot("coin", 500, 400, 50, 50, 0xc0a040));
        addChild(spot("exit", 700, 300, 80, 160, 0x20a020));
        declare({"ItemRock"}, {});
        // The lists are read while the room is being built, so a test must fill them before it
        // calls gotoRoom.
        for (const char* i : extraItems) declare({i}, {});
        for (const char* n : extraSounds) declare({}, {n});
        Room::init();
        // Counts each press that reaches one of these objects, whatever else the press does. The
        // tests compare the count before and after to tell a press that was blocked from one that
        // came through.
        for (auto* n : {"closeup_btn_1", "closeup_btn_2", "closeup_btn_3", "closeup_btn_x", "coin", "exit"})
            onPress(n, [this](rt::Event&) { ++presses; });
        onPress("coin", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRock"); });
        onPress("exit", [this](rt::Event&) { roomReady(); });
        // The zoom in starts from a clear room: right after the room is built its alpha is still
        // 0, and it reaches 1 by the end of the zoom.
        setAlpha(0);
        showMe();
    }
    int presses = 0;
    using Room::closeups;
    // Names a test adds to what the room declares.
    static inline std::vector<const char*> extraItems, extraSounds;
};

// Runs the real game with Room 18 and its three closeups swapped for the rooms drawn above, and
// opens that room before each test. The zoom in is still at its start when the test body begins,
// so most tests first wait a second to let it finish.
class RoomFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> names = {"museum.rooms.Room18"};
        for (int k = 1; k <= 3; ++k) names.push_back("museum.rooms.room18::CloseupRoom18_" + std::to_string(k));
        // The registry is shared by the whole process, so the factories found there are noted
        // before the test's own replace them.
        for (auto& n : names) {
            auto it = rt::ClassRegistry::declared().find(n);
            if (it != rt::ClassRegistry::declared().end()) saved_[n] = it->second;
        }
        rt::ClassRegistry::declare("museum.rooms.Room18", [](rt::Runtime& r) -> rt::DisplayPtr { return std::make_shared<TestRoom>(r); });
        for (int k = 1; k <= 3; ++k)
            rt::ClassRegistry::declare("museum.rooms.room18::CloseupRoom18_" + std::to_string(k),
                                       [](rt::Runtime& r) -> rt::DisplayPtr { return std::make_shared<TestCloseup>(r); });
        // The record must be written before start() reads it. With curChapter at 17, Room 18 is
        // the next one to complete, which the completion test relies on.
        h.saveRecord(R"({"saved":true,"curChapter":17,"music":1,"effects":1})");
        // Set before start() so that the log also holds lines from the start of the game; the
        // tests of bad names search it.
        h.logSink = [this](std::string_view l) { log += std::string(l) + "\n"; };
        h.start();
        h.host().gotoGame();
        ASSERT_TRUE(h.host().game->gotoRoom(TestRoom::kId));
        // A plain pointer to a room the game owns. After a test makes the game leave the room, it
        // may be compared but not followed.
        room = dynamic_cast<TestRoom*>(h.host().game->room.get());
        ASSERT_NE(room, nullptr);
    }
    void TearDown() override {
        for (auto& [n, f] : saved_) rt::ClassRegistry::declare(n, f);
        // The lists outlive the test, so names left in them would be declared by the next test's
        // room too.
        TestRoom::extraItems.clear();
        TestRoom::extraSounds.clear();
        rt::ClassRegistry::declare(kCloseup2, [](rt::Runtime& r) -> rt::DisplayPtr { return std::make_shared<TestCloseup>(r); });
    }
    static constexpr const char* kCloseup2 = "museum.rooms.room18::CloseupRoom18_2";
    // Looks the object up at any depth, so a named part inside a button can be pressed. The click
    // goes through the stage and can be caught by whatever lies on top. A failed ASSERT here ends
    // this helper, not the test that called it.
    void press(const std::string& name) {
        auto* o = room->find(name);
        ASSERT_NE(o, nullptr) << name;
        h.click(o);
    }
    // The back button is a child of the host, not of the room, so the host's children are counted.
    int backButtons() {
        int n = 0;
        for (auto& c : h.host().children())
            if (c->className() == "BackButton") ++n;
        return n;
    }
    // Looks only at events from index since on. A test notes the number of events before it acts,
    // so a sound started earlier cannot pass for a new one.
    bool sawSound(const std::string& name, std::size_t since) {
        auto& ev = h.sound().events();
        for (std::size_t i = since; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Start && ev[i].name == name) return true;
        return false;
    }

    GameHarness h{"android"};
    std::string log;
    TestRoom* room = nullptr;
    std::map<std::string, rt::ClassRegistry::Factory> saved_;
};

}  // namespace

TEST_F(RoomFrameworkTest, ZoomsInFromASnapshotThatBlocksPressesAndKeepsThePanelStill) {
    Game& g = *h.host().game;
    double panelX = g.inventory->x();
    // The zoom starts at scale 1 + 1/1.5, about 1.667. The x offset of -283.33 makes up for it:
    // 425 * 1.667 - 283.33 = 425, so the centre of the room area is where it will be at scale 1.
    EXPECT_NEAR(room->scaleX(), 1 + 1 / 1.5, 1e-9);
    EXPECT_NEAR(room->alpha(), 0, 1e-9);
    EXPECT_NEAR(room->x(), (1 / 1.5) * -425, 1e-9);
    ASSERT_NE(room->getChildByName("zoomShot"), nullptr);
    // The last child is drawn on top, so the snapshot meets a press before the buttons do.
    EXPECT_EQ(room->childAt(room->numChildren() - 1)->name(), "zoomShot");
    press("closeup_btn_1");  // the snapshot covers the room
    EXPECT_EQ(room->presses, 0);

    // Halfway through: the scale must lie strictly between its start and 1.
    h.wait(0.4);
    EXPECT_GT(room->scaleX(), 1.0);
    EXPECT_LT(room->scaleX(), 1 + 1 / 1.5);
    // The point at the centre of the room area stays put while it grows.
    rt::Point c = room->localToGlobal({425, 270});
    EXPECT_NEAR(c.x, 425, 1e-6);
    EXPECT_NEAR(c.y, 270, 1e-6);
    // Compared with the value from before the zoom: the panel takes no part in the room's scaling
    // or shift.
    EXPECT_DOUBLE_EQ(g.inventory->x(), panelX);

    // 0.9 s in all, after which the zoom is over. Scale and alpha must be exactly 1, not merely
    // close, and the snapshot must be gone for the press to get through.
    h.wait(0.5);
    EXPECT_DOUBLE_EQ(room->scaleX(), 1);
    EXPECT_DOUBLE_EQ(room->alpha(), 1);
    EXPECT_EQ(room->getChildByName("zoomShot"), nullptr);
    press("closeup_btn_1");
    EXPECT_EQ(room->presses, 1);
}

TEST_F(RoomFrameworkTest, CloseupButtonsOpenOneViewAndBackClosesThemAll) {
    h.wait(1);
    press("closeup_btn_2");
    // Buttons and openCloseup count from 1, the closeups list from 0, so closeup_btn_2 opens
    // closeups[1]. The opened view must be the last child to cover the rest of the room.
    EXPECT_EQ(room->childAt(room->numChildren() - 1), room->closeups[1].get());
    EXPECT_EQ(backButtons(), 1);
    auto* back = room->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->x(), 48);
    EXPECT_DOUBLE_EQ(back->y(), 507);
    // On top of everything in the host, the room with its open closeup included, or the closeup's
    // cover would take its presses.
    EXPECT_EQ(h.host().childAt(h.host().numChildren() - 1), back);
    // Its place is its centre: the whole round button is on the canvas and pressable.
    rt::Rect b = back->bounds(nullptr);
    EXPECT_NEAR(b.x + b.w / 2, 48, 3);
    EXPECT_NEAR(b.y + b.h / 2, 507, 3);
    EXPECT_GE(b.h, 60);
    EXPECT_LE(b.y + b.h, 543);  // at most its soft shadow below the edge
    // Presses at y = 479, 507 and 535, all on the 540 high canvas, so nearly the full height of
    // the button must react.
    for (double dy : {-28.0, 0.0, 28.0})
        EXPECT_TRUE(h.stage().reaches(back, {48, 507 + dy})) << "a press " << dy << " from its centre";

    // The open closeup covers closeup_btn_3: the press lands in the closeup.
    int before = room->presses;
    press("closeup_btn_3");
    EXPECT_EQ(room->presses, before);
    // No parent means the closeup was never put on show: the blocked press opened nothing.
    EXPECT_EQ(room->closeups[2]->parent(), nullptr);

    // The same closeup again: still one closeup and one back button.
    room->openCloseup(2);
    // Called directly because the open closeup covers its button. A second view adds to the first
    // instead of replacing it, and both share the one back button.
    room->openCloseup(1);
    EXPECT_EQ(backButtons(), 1);
    EXPECT_EQ(room->closeups[0]->parent(), room);
    EXPECT_EQ(room->closeups[1]->parent(), room);

    h.click(room->backButton());  // one Back closes both
    EXPECT_EQ(room->closeups[0]->parent(), nullptr);
    EXPECT_EQ(room->closeups[1]->parent(), nullptr);
    EXPECT_EQ(backButtons(), 0);
    // The room must drop its pointer too; the next closeup then starts with a new button.
    EXPECT_EQ(room->backButton(), nullptr);

    press("closeup_btn_x");  // a name without a closeup number opens nothing
    EXPECT_EQ(backButtons(), 0);
}

TEST_F(RoomFrameworkTest, CompletionClosesFreezesRecordsAndZoomsOutToTheNextRoom) {
    h.wait(1);
    press("closeup_btn_1");
    room->openCloseup(1);
    // Taken just before the completion, so that the Success sound must come from it.
    std::size_t mark = h.sound().events().size();
    room->roomReady();  // the exit used while a closeup is open
    EXPECT_EQ(room->closeups[0]->parent(), nullptr);
    EXPECT_EQ(backButtons(), 0);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_TRUE(sawSound("Success", mark));
    EXPECT_EQ(h.host().curChapter(), 18);  // room 18 was the next in order
    // Only the snapshot stays visible while the room zooms out; the real objects below it are
    // hidden at once.
    for (auto& c : room->children())
        if (c->name() != "zoomShot") EXPECT_FALSE(c->visible()) << c->name();

    int presses = room->presses;
    h.wait(0.4);
    // The exit covers 700 to 780 by 300 to 460, so this is its centre. The pointer is sent there
    // by coordinates since the exit itself is now hidden.
    h.stage().pointerDown(740, 380);  // where the exit was: nothing reacts
    h.stage().pointerUp(740, 380);
    EXPECT_EQ(room->presses, presses);
    EXPECT_LT(room->alpha(), 1);

    // The room changes only after the zoom out: at 0.4 s the old room was still fading, and at 0.9
    // s the game is in room 19.
    h.wait(0.5);
    Game& g = *h.host().game;
    EXPECT_EQ(g.currentRoom, 19);
    // Compares addresses and does not follow the old pointer, since the game may have let go of
    // that room.
    EXPECT_NE(g.room.get(), room);

    // A fresh start reads the raised progress.
    h.flushWrites();
    GameHarness again{"android"};
    again.options.dataDir = h.options.dataDir;
    again.start();
    EXPECT_EQ(again.host().curChapter(), 18);
}

TEST_F(RoomFrameworkTest, ReplayingACompletedRoomChangesNoProgress) {
    // Puts the progress where it stands once Room 18 is done, so completing the room again must
    // leave it at 18 rather than add one.
    h.host().gameInfo["curChapter"] = 18;
    h.wait(1);
    room->roomReady();
    EXPECT_EQ(h.host().curChapter(), 18);
}

TEST_F(RoomFrameworkTest, APickUpWithEverySlotTakenLeavesTheObjectAndShakesThePanel) {
    h.wait(1);
    // Fills all six slots with the item the coin gives, so the later pick-up can fail for lack of
    // room alone.
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemRock", 0, 0));
    EXPECT_FALSE(Inventory::addItem("ItemBone", 0, 0));  // a seventh adds nothing
    std::size_t mark = h.sound().events().size();
    Inventory* panel = Inventory::_instance;
    // Read before the press, because the panel must come back to exactly this x when the shake
    // ends.
    double home = panel->x();
    press("coin");
    auto* coin = room->getChildByName("coin");
    EXPECT_TRUE(coin->visible());
    // The coin must stay both visible and pressable, otherwise the player could not take it once a
    // slot is free.
    EXPECT_TRUE(coin->mouseEnabled());
    EXPECT_FALSE(sawSound("Collect", mark));
    EXPECT_EQ(Inventory::heldTypes().size(), 6u);
    // 0.12 s falls within the shake; after 0.62 s it must be over.
    h.wait(0.12);
    EXPECT_NE(panel->x(), home);  // shaking
    h.wait(0.5);
    EXPECT_DOUBLE_EQ(panel->x(), home);

    // Frees one slot, so the very same press now succeeds and the count goes from 5 back to 6.
    Inventory::_instance->removeItem(3);
    press("coin");
    EXPECT_FALSE(coin->visible());
    EXPECT_FALSE(coin->mouseEnabled());
    // The earlier mark still serves: no Collect had been heard after the failed press, so this one
    // belongs to the second.
    EXPECT_TRUE(sawSound("Collect", mark));
    EXPECT_EQ(Inventory::heldTypes().size(), 6u);
}

TEST_F(RoomFrameworkTest, TimersOfARoomEndWithItsGame) {
    h.wait(1);
    int fired = 0;
    // Due at 0.5 s, while the test waits a full second after the new game begins, so a timer that
    // lived on would have fired.
    room->after(0.5, [&] { ++fired; });
    h.host().gotoGame();  // a new game replaces the old one with its rooms
    h.wait(1);
    EXPECT_EQ(fired, 0);
}

// A misspelt name fails when the room is built, with a line naming it, and the
// game stays where it was; a move with a name the room never declared throws.
struct BadName {
    const char* name;
    // Spoils one name or factory. It runs after SetUp has built a good room, so the fault shows
    // when the same room is asked for again.
    std::function<void()> spoil;
    const char* logged;
};

void PrintTo(const BadName& b, std::ostream* os) { *os << b.name; }

class BadNameTest : public RoomFrameworkTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(BadNameTest, IsAClearErrorWhenTheRoomIsBuilt) {
    h.wait(1);
    GetParam().spoil();
    // Asking for the room it is already in makes the game build a new one, which runs the spoilt
    // declarations. The failure is a false return plus a log line, not an exception that reaches
    // the caller.
    EXPECT_FALSE(h.host().game->gotoRoom(TestRoom::kId));
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    // The game holds no room after the failure, so the fixture's room pointer is not to be used
    // from here on.
    EXPECT_EQ(h.host().game->room, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BadNameTest,
    ::testing::Values(BadName{"Item", [] { TestRoom::extraItems = {"ItemNoSuchThing"}; }, "ItemNoSuchThing"},
                      BadName{"Sound", [] { TestRoom::extraSounds = {"SFXRoom18Nothing"}; }, "SFXRoom18Nothing"},
                      BadName{"ArtOnlyCloseup",
                              [] {
                                  // The factory works and gives a display object, but a plain
                                  // container and not a Closeup. A class with only its drawing and
                                  // no closeup code must be refused as well, with its name in the
                                  // log.
                                  rt::ClassRegistry::declare("museum.rooms.room18::CloseupRoom18_2", [](rt::Runtime&) -> rt::DisplayPtr {
                                      return std::make_shared<rt::Container>();
                                  });
                              },
                              "CloseupRoom18_2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomFrameworkTest, MovesWithUndeclaredNamesThrow) {
    h.wait(1);
    auto* coin = room->getChildByName("coin");
    // The room declared ItemRock alone. The throw must come before the coin is touched, so the
    // coin is still there and the last pick-up, with the declared name, succeeds.
    EXPECT_THROW(room->pickUp(*coin, "ItemBone"), rt::AssetError);
    EXPECT_TRUE(coin->visible());
    EXPECT_THROW(room->play("SFXRoom2Vase"), rt::AssetError);
    EXPECT_THROW(room->use("ItemTorch", museum::Use::Keep), rt::AssetError);
    EXPECT_TRUE(room->pickUp(*coin, "ItemRock"));
}

TEST_F(RoomFrameworkTest, APressOnANamedPartOfAButtonIsTheButtonsAndNoneCountsOnceTheRoomIsLeft) {
    h.wait(1);
    // The label has no handler of its own. The press must pass up to the container around it,
    // count there once and open closeup 2.
    press("label");  // drawn over closeup_btn_2
    EXPECT_EQ(room->closeups[1]->parent(), room);
    EXPECT_EQ(room->presses, 1);
    // Closes the view first; otherwise its cover would block the later presses and they would
    // prove nothing about takeDown().
    room->goBack();

    room->takeDown();
    press("closeup_btn_1");
    press("coin");
    EXPECT_EQ(room->presses, 1);
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_TRUE(room->getChildByName("coin")->visible());
}

TEST_F(RoomFrameworkTest, AWiggleAlwaysCoversTheObjectsPlaceAndEndsWhereItBegan) {
    h.wait(1);
    auto* exit = room->getChildByName("exit");
    // A copy of the resting rectangle, which every frame below is held against.
    const rt::Rect home = exit->bounds();
    room->wiggle(*exit);
    room->wiggle(*exit);  // a second press while it wiggles changes nothing
    bool moved = false;
    // 20 frames of 1/60 s, a third of a second, in which the wiggle must both run and finish.
    for (int f = 0; f < 20; ++f) {
        h.wait(1.0 / 60);
        rt::Rect b = exit->bounds();
        // Without this an object that never stirred would pass all the checks on its edges.
        moved = moved || b.x != home.x;
        // The left and top edges may move only outwards, and so may the right and bottom ones. The
        // object thus covers its resting place in every frame, and a press aimed there cannot slip
        // past its edge.
        EXPECT_LE(b.x, home.x + 1e-9) << f;
        EXPECT_LE(b.y, home.y + 1e-9) << f;
        EXPECT_GE(b.x + b.w, home.x + home.w - 1e-9) << f;
        EXPECT_GE(b.y + b.h, home.y + home.h - 1e-9) << f;
    }
    EXPECT_TRUE(moved);
    // Position and scale must return exactly, or repeated wiggles would add up to a drift.
    EXPECT_DOUBLE_EQ(exit->x(), 700);
    EXPECT_DOUBLE_EQ(exit->y(), 300);
    EXPECT_DOUBLE_EQ(exit->scaleX(), 1);
    EXPECT_DOUBLE_EQ(exit->scaleY(), 1);
}
