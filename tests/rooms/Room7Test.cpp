// Room 7: the lever and the symbol panel fit the box, the painting is put back
// together and read with the magnifying glass, the code opens the box, and the
// key and a needle made of pliers and a peg open the door's two locks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/PictureSlices.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Room7.h"
#include "museum/rooms/room7/CloseupRoom7_3.h"
#include "museum/rooms/room7/CloseupRoom7_4.h"
#include "museum/rooms/room7/CloseupRoom7_5.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::Inventory;
using museum::PictureSlices;
using museum::Room7;

namespace {

// Drives Room 7 by presses and checks the closeups against the room's far views, the inventory and
// the sounds. The helpers for the box follow an order: fitBox() leaves closeup 3 open with both
// parts in place, and enterCode() needs exactly that. solvePainting() needs closeup 5 open and
// works from whatever shuffle the room begins with.
class Room7Test : public testing_support::RoomFixture<Room7> {
protected:
    void SetUp() override { enter(7); }

    museum::CloseupRoom7_3& box() { return room->closeup<museum::CloseupRoom7_3>(3); }
    museum::CloseupRoom7_4& door() { return room->closeup<museum::CloseupRoom7_4>(4); }
    museum::CloseupRoom7_5& painting() { return room->closeup<museum::CloseupRoom7_5>(5); }
    // Code buttons count from 1, and the symbol one shows is the current frame of its clip.
    rt::Clip* button(int i) { return museum::part<rt::Clip>(*in<rt::Container>(3, "code_panel"), "b" + std::to_string(i)); }
    std::vector<int> frames() {
        std::vector<int> f;
        for (int i = 1; i <= 4; ++i) f.push_back(button(i)->currentFrame());
        return f;
    }
    // Lists the names by place. An exchange swaps names along with pictures while the bitmaps stay
    // put, so this list is the arrangement of the painting.
    std::vector<std::string> names() {
        std::vector<std::string> v;
        for (auto& p : painting().bitmaps) v.push_back(p->name());
        return v;
    }
    // Places count from 0 here, and at() throws for a place that does not exist. The list keeps
    // ownership of the piece.
    rt::Container* piece(int n) { return painting().bitmaps.at(n).get(); }

    // Swaps pieces until the painting is whole (closeup 5 open); the last
    // exchange solves it.
    void solvePainting() {
        auto& list = painting().bitmaps;
        for (int i = 0; i < 15; ++i) {
            if (list[i]->name() == PictureSlices::nameOf(i + 1)) continue;
            tap(list[i].get());
            tap(museum::part(*in<rt::Container>(5, "paint_zone"), PictureSlices::nameOf(i + 1)));
        }
        ASSERT_TRUE(painting().solved());
    }
    // Each part has to be selected before its own press on the box. Both are used up, which leaves
    // the inventory empty for tests that fill it afterwards.
    void fitBox() {
        give("ItemLeverRoom7");
        give("ItemPanel");
        open(3);
        select("ItemLeverRoom7");
        tap(in(3, "box_btn"));
        select("ItemPanel");
        tap(in(3, "box_btn"));
        ASSERT_TRUE(in(3, "lever")->visible() && in(3, "panel")->visible());
    }
    // The first press opens the code panel. The buttons start at 1,2,1,2: button 3 goes from 1 to
    // 2, and button 4 from 2 through 3 to 1, giving 1,2,2,1. The box itself is still shut
    // afterwards and opens with the next press on it.
    void enterCode() {
        tap(in(3, "box_btn"));
        tap(button(3));
        tap(button(4));
        tap(button(4));
        ASSERT_TRUE(box().codeSolved);
    }
};

}  // namespace

TEST_F(Room7Test, StartsShutWithTheShuffledPaintingCopiedOverItsButton) {
    for (const char* name : {"open_painting", "door_open", "panel_placed", "box_open", "lever_placed"})
        EXPECT_FALSE(inRoom(name)->visible()) << name;
    for (const char* name : {"lever_part", "lever_btn", "panel_part", "mag_glass", "pliers", "wooden_piece"})
        EXPECT_TRUE(inRoom(name)->visible()) << name;
    for (const char* name : {"code_panel", "panel", "key", "lever", "box_open"}) EXPECT_FALSE(in(3, name)->visible()) << name;
    EXPECT_EQ(frames(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FALSE(in(4, "key")->visible());
    for (const char* name : {"open_painting", "code_btn", "code_hint"}) EXPECT_FALSE(in(5, name)->visible()) << name;

    // Fifteen pieces, each name once, laid out column by column and not in order.
    auto list = names();
    ASSERT_EQ(list.size(), 15u);
    // A set drops repeated names, so 15 left out of 15 means that none occurs twice.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 15u);
    EXPECT_FALSE(PictureSlices::solved(painting().bitmaps));
    // With three places to a column, place 4 is the second row of the second column, so its y is
    // 100. Place 14 is in the fifth column, so its x is 1 plus 4 times 100.
    EXPECT_EQ(piece(0)->x(), 1);
    EXPECT_EQ(piece(4)->y(), 100);
    EXPECT_EQ(piece(14)->x(), 401);

    // The copy fills the painting's button, on top of the room, and a press on it opens the closeup.
    rt::Bitmap* copy = room->paintingCopy();
    ASSERT_NE(copy, nullptr);
    rt::DisplayObject* btn = inRoom("closeup_btn_5");
    // The hit area is in the button's own coordinates, so it is carried to the stage before being
    // compared with the copy's bounds there.
    rt::Rect want = btn->stageMatrix().apply(*btn->hitArea());
    rt::Rect got = copy->bounds(nullptr);
    EXPECT_NEAR(got.x, want.x, 0.01);
    EXPECT_NEAR(got.w, want.w, 0.01);
    EXPECT_NEAR(got.h, want.h, 0.01);
    open(5);
}

TEST_F(Room7Test, TheLeverFliesInFromWhereItLay) {
    // The button and the picture of the lever are separate parts. The flight must start at the
    // picture, so its origin is noted before the press, and the start may be up to a pixel off.
    rt::Point from = inRoom("lever_part")->localToGlobal({0, 0});
    tap(inRoom("lever_btn"));
    EXPECT_EQ(count("ItemLeverRoom7"), 1);
    rt::Point start = flightStart("ItemLeverRoom7");
    EXPECT_NEAR(start.x, from.x, 1);
    EXPECT_NEAR(start.y, from.y, 1);
    EXPECT_FALSE(inRoom("lever_part")->visible());
    EXPECT_FALSE(inRoom("lever_btn")->visible());
}

TEST_F(Room7Test, PickUpsInTheCloseupsHideTheRoomsFarViewsAndTheNeedleIsMade) {
    open(1);
    // The part called "item" in closeup 1 is the wooden piece; its far view in the room is
    // wooden_piece.
    tap(in(1, "item"));
    back();
    open(2);
    for (const char* name : {"panel", "glass", "pliers"}) tap(in(2, name));
    h.wait(0.7);
    for (const char* name : {"panel_part", "mag_glass", "pliers", "wooden_piece"}) EXPECT_FALSE(inRoom(name)->visible()) << name;
    for (const char* type : {"ItemWoodenPiece", "ItemPanel", "ItemGlass", "ItemPliersRoom7"}) EXPECT_EQ(count(type), 1) << type;
    // Pliers selected, then the wooden piece pressed in its slot: the two are used up and leave
    // one needle.
    select("ItemPliersRoom7");
    tap(Inventory::objectOfType("ItemWoodenPiece"));
    h.wait(0.7);
    EXPECT_EQ(count("ItemNeedle"), 1);
    EXPECT_EQ(count("ItemPliersRoom7") + count("ItemWoodenPiece"), 0);
}

TEST_F(Room7Test, TwoClicksSwapPicturesAndNamesAndTheRoomsCopyFollows) {
    open(5);
    auto before = names();
    // Held on to so that, after the exchange, it can be asked whether it was disposed and compared
    // with the new one.
    auto oldCopy = room->paintingCopy()->bitmapData();
    auto m = mark();
    tap(piece(0));
    // The first press only selects: it frames the piece and makes no sound.
    EXPECT_EQ(painting().selectedPiece(), piece(0));
    rt::DisplayObject* frame = in<rt::Container>(5, "paint_zone")->getChildByName("selection");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->visible()) << "the selected piece is framed";
    EXPECT_EQ(frame->x(), piece(0)->x());
    EXPECT_TRUE(startsSince(m).empty());
    tap(piece(7));
    EXPECT_EQ(painting().selectedPiece(), nullptr);
    // Places 0 and 7 have traded names, while the x of place 0 is unchanged, so the pictures moved
    // and not the bitmaps.
    EXPECT_EQ(piece(0)->name(), before[7]);
    EXPECT_EQ(piece(7)->name(), before[0]);
    EXPECT_EQ(piece(0)->x(), 1) << "places stay";
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Open"});
    EXPECT_TRUE(oldCopy->disposed());
    ASSERT_NE(room->paintingCopy()->bitmapData(), oldCopy);

    // The copy shows the board as it stands: the same colour at the same spot.
    auto board = in<rt::Container>(5, "paint_zone");
    // Draws the board at its full 502 by 300 as the reference for the smaller or larger copy in
    // the room.
    auto shot = std::make_shared<rt::BitmapData>(502, 300);
    shot->draw(*board);
    auto* copy = room->paintingCopy();
    // These points lie in places 0, 7 and 14: the two just exchanged and one that was left alone.
    for (rt::Point p : {rt::Point{50, 50}, rt::Point{250, 150}, rt::Point{450, 250}}) {
        // Scales a board point to the copy's own size: in a copy 251 pixels wide, x 250 becomes
        // 250 * 251 / 502 = 125.
        rt::Point local{p.x * copy->bitmapData()->width() / 502.0, p.y * copy->bitmapData()->height() / 300.0};
        std::uint32_t a = copy->bitmapData()->getPixel32(int(local.x), int(local.y)), b = shot->getPixel32(int(p.x), int(p.y));
        // Compares the four 8-bit channels one at a time and allows a difference of 6, since a
        // scaled picture need not match to the last step.
        for (int sh : {0, 8, 16, 24}) EXPECT_NEAR(int((a >> sh) & 255), int((b >> sh) & 255), 6) << p.x << "," << p.y;
    }

    // The same piece twice is an exchange with itself: nothing moves, the copy and the sound come again.
    oldCopy = room->paintingCopy()->bitmapData();
    auto now = names();
    m = mark();
    tap(piece(3));
    tap(piece(3));
    EXPECT_EQ(names(), now);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom6Open"});
    EXPECT_NE(room->paintingCopy()->bitmapData(), oldCopy);
    // Looked up anew, as the frame may have been removed or only hidden; both count as no
    // selection.
    frame = in<rt::Container>(5, "paint_zone")->getChildByName("selection");
    EXPECT_TRUE(!frame || !frame->visible());
}

TEST_F(Room7Test, TheWholePaintingSwingsOpenClearsTheCopyAndTakesNoMoreClicks) {
    open(5);
    auto m = mark();
    solvePainting();
    // Each exchange makes its own sound, so the painting's sound is counted by name and must come
    // once, however many swaps were needed.
    EXPECT_EQ(started(m, "SFXRoom7Painting"), 1);
    EXPECT_TRUE(in(5, "open_painting")->visible());
    EXPECT_TRUE(inRoom("open_painting")->visible());
    EXPECT_TRUE(in(5, "code_btn")->visible());
    // The copy object stays in the room, but it is hidden and its picture is let go.
    EXPECT_FALSE(room->paintingCopy()->visible());
    EXPECT_EQ(room->paintingCopy()->bitmapData(), nullptr);

    auto after = names();
    m = mark();
    // Two presses on different places would be an exchange if the painting still listened.
    tap(piece(0));
    tap(piece(5));
    EXPECT_EQ(names(), after);
    EXPECT_TRUE(startsSince(m).empty());
}

TEST_F(Room7Test, OnlyTheGlassReadsThePlateAndBackClosesTheHintFirst) {
    give("ItemGlass");
    give("ItemPanel");
    open(5);
    // The plate's button is hidden until the painting has swung open, so the painting has to be
    // solved first.
    solvePainting();
    tap(in(5, "code_btn"));
    EXPECT_FALSE(in(5, "code_hint")->visible()) << "nothing selected";
    select("ItemPanel");
    tap(in(5, "code_btn"));
    EXPECT_FALSE(in(5, "code_hint")->visible()) << "another item";
    select("ItemGlass");
    tap(in(5, "code_btn"));
    EXPECT_TRUE(in(5, "code_hint")->visible());
    EXPECT_EQ(count("ItemGlass"), 1) << "the glass is kept";
    // The hint lies over the closeup, so the first back takes away only the hint and the second
    // closes the closeup.
    back();
    EXPECT_FALSE(in(5, "code_hint")->visible());
    EXPECT_TRUE(isOpen(5));
    back();
    EXPECT_FALSE(isOpen(5));
    EXPECT_EQ(room->backButton(), nullptr);
}

TEST_F(Room7Test, TheBoxTakesOnlyItsPartsThenShowsItsCodePanel) {
    give("ItemLeverRoom7");
    give("ItemPanel");
    give("ItemGlass");
    open(3);
    // Nothing selected, or the wrong thing: nothing happens.
    auto m = mark();
    tap(in(3, "box_btn"));
    select("ItemGlass");
    tap(in(3, "box_btn"));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_FALSE(in(3, "code_panel")->visible());
    EXPECT_EQ(count("ItemGlass"), 1);

    select("ItemLeverRoom7");
    tap(in(3, "box_btn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom7Handle"});
    EXPECT_TRUE(in(3, "lever")->visible());
    EXPECT_TRUE(inRoom("lever_placed")->visible());
    EXPECT_EQ(count("ItemLeverRoom7"), 0);
    // The lever alone does not open the code panel.
    tap(in(3, "box_btn"));
    EXPECT_FALSE(in(3, "code_panel")->visible());

    m = mark();
    select("ItemPanel");
    tap(in(3, "box_btn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom7Numbers"});
    EXPECT_TRUE(inRoom("panel_placed")->visible());
    // Fitting the second part does not open the code panel by itself; it takes one more press,
    // with nothing selected.
    EXPECT_FALSE(in(3, "code_panel")->visible());
    tap(in(3, "box_btn"));
    EXPECT_TRUE(in(3, "code_panel")->visible());
    EXPECT_FALSE(in(3, "box_open")->visible());

    // Back closes the panel first, then the closeup.
    back();
    EXPECT_FALSE(in(3, "code_panel")->visible());
    EXPECT_TRUE(isOpen(3));
    back();
    EXPECT_FALSE(isOpen(3));
}

TEST_F(Room7Test, CodeButtonsCycleTheirSymbolsAndTheRightCodeClosesThePanel) {
    fitBox();
    tap(in(3, "box_btn"));
    auto m = mark();
    // Three symbols in a ring: from frame 2 the presses show 3, 1 and 2 again, which puts the
    // button back where it was.
    for (int f : {3, 1, 2}) {  // button 2 starts on the moon
        tap(button(2));
        EXPECT_EQ(button(2)->currentFrame(), f);
    }
    EXPECT_EQ(started(m, "SFXRoom7Figures"), 3);
    EXPECT_FALSE(box().codeSolved);
    // A wrong code leaves the box shut.
    tap(button(1));
    tap(in(3, "box_btn"));
    EXPECT_FALSE(in(3, "box_open")->visible());
    tap(button(1));
    tap(button(1));  // back to the sun
    m = mark();
    tap(button(3));
    tap(button(4));
    // The code stands at 1,2,2,3 here, one press short of 1,2,2,1.
    EXPECT_FALSE(box().codeSolved);
    tap(button(4));
    EXPECT_TRUE(box().codeSolved);
    EXPECT_EQ(frames(), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_FALSE(in(3, "code_panel")->visible());
    EXPECT_EQ(started(m, "SFXRoom7Figures"), 3);
    EXPECT_FALSE(in(3, "box_open")->visible()) << "the box opens on the next click";

    // The buttons no longer react.
    in(3, "code_panel")->setVisible(true);
    m = mark();
    tap(button(1));
    EXPECT_EQ(frames(), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_TRUE(startsSince(m).empty());
    in(3, "code_panel")->setVisible(false);
}

TEST_F(Room7Test, TheOpenedBoxGivesItsKeyOnceAndKeepsItWhenTheInventoryIsFull) {
    fitBox();
    enterCode();
    // The box used up the lever and the panel, so the inventory is empty at this point; these four
    // and the two below are there only to fill it.
    for (const char* t : {"ItemGlass", "ItemNeedle", "ItemPliersRoom7", "ItemWoodenPiece"}) give(t);
    give("ItemLeverRoom7");
    give("ItemPanel");  // six held: no free slot
    auto m = mark();
    // The first press only opens the box. The key is taken by a later press, and that one needs a
    // free slot.
    tap(in(3, "box_btn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom7Door"});
    EXPECT_TRUE(in(3, "box_open")->visible());
    EXPECT_TRUE(inRoom("box_open")->visible());
    EXPECT_TRUE(in(3, "key")->visible());
    tap(in(3, "box_btn"));
    EXPECT_TRUE(in(3, "key")->visible()) << "no slot: the key stays in the box";
    EXPECT_EQ(count("ItemKeyRoom7"), 0);

    room->removeItem("ItemPanel");
    m = mark();
    tap(in(3, "box_btn"));
    EXPECT_FALSE(in(3, "key")->visible());
    EXPECT_EQ(count("ItemKeyRoom7"), 1);
    // The box is open already, so taking the key must not play the opening sound again.
    EXPECT_EQ(started(m, "SFXRoom7Door"), 0);
    tap(in(3, "box_btn"));
    EXPECT_EQ(count("ItemKeyRoom7"), 1);
}

// One order of using the two locks, with the label that names the test.
struct LockOrder {
    const char* label;
    bool keyFirst;
};
class Room7DoorTest : public Room7Test, public testing::WithParamInterface<LockOrder> {};

TEST_P(Room7DoorTest, BothLocksInEitherOrderOpenTheDoorAndItCompletesTheRoom) {
    give("ItemKeyRoom7");
    give("ItemNeedle");
    give("ItemGlass");
    open(4);
    auto m = mark();
    // Wrong items do nothing to either lock.
    select("ItemGlass");
    tap(in(4, "key_lock"));
    tap(in(4, "pick_lock"));
    // The right items on each other's locks: neither lock may accept them or use them up.
    select("ItemNeedle");
    tap(in(4, "key_lock"));
    select("ItemKeyRoom7");
    tap(in(4, "pick_lock"));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_FALSE(door().keyUsed || door().pickUsed);

    // Checks the lock straight after use and so runs equally well as the first or the second step.
    // The closeup's flags can still be read after the door has opened and closed the closeup.
    auto useKey = [&] {
        select("ItemKeyRoom7");
        tap(in(4, "key_lock"));
        EXPECT_TRUE(door().keyUsed);
        EXPECT_TRUE(in(4, "key")->visible());
        EXPECT_EQ(count("ItemKeyRoom7"), 0);
    };
    auto useNeedle = [&] {
        select("ItemNeedle");
        tap(in(4, "pick_lock"));
        EXPECT_TRUE(door().pickUsed);
        EXPECT_EQ(count("ItemNeedle"), 0);
    };
    m = mark();
    GetParam().keyFirst ? useKey() : useNeedle();
    EXPECT_FALSE(inRoom("door_open")->visible()) << "one lock is not enough";
    EXPECT_TRUE(isOpen(4));
    GetParam().keyFirst ? useNeedle() : useKey();
    EXPECT_TRUE(inRoom("door_open")->visible());
    // The second lock closes the closeup by itself and takes the back button with it, which leaves
    // the open door within reach in the room.
    EXPECT_FALSE(isOpen(4));
    EXPECT_EQ(room->backButton(), nullptr);
    EXPECT_EQ(started(m, "SFXRoom7Door"), 1);
    EXPECT_EQ(started(m, "SFXRoom5LockerOpen"), 1);

    m = mark();
    tap(inRoom("door_open"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 7);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"Success"});
    m = mark();
    // The room is already ending, so its closeup buttons must stay dead until the move to room 8.
    tap(inRoom("closeup_btn_3"));
    EXPECT_FALSE(isOpen(3));
    EXPECT_TRUE(startsSince(m).empty());
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 8);
    EXPECT_EQ(Room7::_instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, Room7DoorTest,
                         testing::Values(LockOrder{"KeyFirst", true}, LockOrder{"NeedleFirst", false}),
                         [](const testing::TestParamInfo<LockOrder>& i) { return std::string(i.param.label); });

// A plain TEST with its own harness, because it begins from a saved record and the real change of
// rooms instead of the fixture's enter(). The record must be stored before start().
TEST(Room7Arrival, CompletingRoomSixLeadsIntoRoomSevenWithItsPaintingShuffled) {
    testing_support::GameHarness h;
    h.saveRecord(R"({"saved":true,"curChapter":5,"music":1,"effects":1})");
    h.start();
    h.host().gotoGame();
    ASSERT_TRUE(h.host().game->gotoRoom(6));
    h.wait(1);
    // Completes room 6 directly, without playing its puzzles; the wait after it leaves time for
    // the change to room 7.
    h.host().game->room->roomReady();
    h.wait(2);
    EXPECT_EQ(h.host().game->currentRoom, 7);
    ASSERT_NE(Room7::_instance, nullptr);
    // Arriving from room 6 must prepare the board just as entering directly does: shuffled, and
    // with its copy showing in the room.
    auto& board = Room7::_instance->closeup<museum::CloseupRoom7_5>(5);
    EXPECT_FALSE(PictureSlices::solved(board.bitmaps));
    ASSERT_NE(Room7::_instance->paintingCopy(), nullptr);
    EXPECT_TRUE(Room7::_instance->paintingCopy()->visibleOnStage());
}
