// Room 13: the decoy sheets, the drawer, the empty frame, the viewing table,
// the safe's wheels, the cut painting, the lever and the vent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "museum/rooms/Room13.h"
#include "museum/rooms/room13/CloseupRoom13_4.h"
#include "museum/rooms/room13/CloseupRoom13_6.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom13_4;
using museum::CloseupRoom13_6;
using museum::Inventory;
using museum::Room13;

namespace {

// Most helpers need their closeup open: dial() and swap() work in closeup 6, layOnTable() in
// closeup 4. openSafe() opens closeup 6 by itself and leaves it open, so a test can go straight on
// to swapping pieces.
class Room13Test : public testing_support::RoomFixture<Room13> {
protected:
    void SetUp() override {
        enter(13);
        ASSERT_EQ(room->closeups.size(), 6u);
        intro()->setVisible(false);
    }

    CloseupRoom13_4& table() { return room->closeup<CloseupRoom13_4>(4); }
    CloseupRoom13_6& safe() { return room->closeup<CloseupRoom13_6>(6); }
    rt::TextField* wheel(int i) { return in<rt::TextField>(6, "s" + std::to_string(i)); }
    // The pieces are children of paint_zone and not of the closeup itself, so they are looked up
    // inside that container.
    rt::DisplayObject* piece(int n) {
        return museum::part(*in<rt::Container>(6, "paint_zone"), "Part" + std::to_string(n));
    }
    // Turns the closeup's wheels (closeup 6 open) until they read `code`.
    void dial(const std::string& code) {
        // A click only moves a wheel forward, so going from 8 to 1 takes three: 9, 0, 1. The guard
        // stops after ten clicks, one full round, so a wheel that does not turn cannot hang the
        // test. The index counts from 0, the wheels from s1.
        for (int i = 0; i < 4; ++i)
            for (int guard = 0; guard < 10 && wheel(i + 1)->text() != std::string(1, code[i]); ++guard)
                h.click(wheel(i + 1));
    }
    void openSafe() {
        open(6);
        dial("6724");
        // The door opens a second after the last wheel is set, so the wait has to outlast that
        // before the pieces can be reached.
        h.wait(1.1);
        ASSERT_FALSE(in(6, "safe")->visible());
    }
    // The first click selects a piece and the second trades it with the selected one. The
    // arguments are piece numbers, not cells, and must differ, since a second click on the same
    // piece lets it go.
    void swap(int a, int b) {
        h.click(piece(a));
        h.click(piece(b));
    }
    // Lists the cells column by column, so column c and row r land at index c * 3 + r; the top of
    // the second column is index 3.
    std::vector<int> grid() {
        std::vector<int> g;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r) g.push_back(safe().pieceAt(c, r));
        return g;
    }
    // The item must already be held, since it is selected first and the table takes whatever is in
    // hand.
    void layOnTable(const std::string& type) {
        select(type);
        h.click(table().tableBtn);
    }
};

TEST_F(Room13Test, StartsWithTheSafeShutTheLadderUpAndTheHiddenThingsHidden) {
    for (auto* n : {"closeup_btn_5", "drawer", "shaft", "mPainting", "leverDown"}) EXPECT_FALSE(inRoom(n)->visible()) << n;
    for (auto* n : {"ladder", "lever", "safe", "p1", "p2", "p3", "prybar"}) EXPECT_TRUE(inRoom(n)->visibleOnStage()) << n;
    for (auto* n : {"key", "open", "blueprint"}) EXPECT_FALSE(in(2, n)->visible()) << n;
    // The empty frame is transparent, not hidden, and still takes clicks; the vent in closeup 5
    // works the same way. For both, alpha 1 means filled or opened.
    EXPECT_EQ(in(3, "painting")->alpha(), 0);
    for (auto* n : {"bLever", "aBlue", "aYellow", "d1", "d2"}) EXPECT_FALSE(in(4, n)->visible()) << n;
    EXPECT_EQ(in(5, "vent")->alpha(), 0);
    EXPECT_FALSE(in(6, "leverOn")->visible());
    EXPECT_FALSE(in(6, "leverOff")->visible());
    // The room's wheels read what the closeup's read.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(museum::part<rt::TextField>(*room, "s" + std::to_string(i))->text(), wheel(i)->text()) << i;
    // The first column starts as 2, 4, 3 and the second as 1, 5, 6, so pieces 3, 5 and 6 already
    // stand where the finished painting needs them.
    EXPECT_EQ(grid(), (std::vector<int>{2, 4, 3, 1, 5, 6}));
    // Pieces are numbered from 1, which leaves 0 to mean that none is selected.
    EXPECT_EQ(safe().selectedPiece(), 0);

    // The painting copy waits, hidden, over the safe's button and at its size.
    rt::Bitmap* copy = room->painting();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "painting");
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(room->children().back().get(), copy);  // topmost, once the zoom-in's picture is gone
    // The hit area is relative to the button, so the button's own x is added before comparing it
    // with the copy's bounds, which are asked for in the room's coordinates.
    rt::Rect btn = *inRoom("closeup_btn_6")->hitArea();
    rt::Rect shown = copy->bounds(room);
    EXPECT_NEAR(shown.x, inRoom("closeup_btn_6")->x() + btn.x, 0.01);
    EXPECT_NEAR(shown.w, btn.w, 0.01);
    EXPECT_NEAR(shown.h, btn.h, 0.01);
}

TEST_F(Room13Test, TheDecoySheetsFlyFromTheirMiddlesAndAFullHandLeavesThem) {
    // The bounds are taken before the tap, which hides the sheet, and serve to check that the
    // flight starts from its middle.
    rt::Rect b = inRoom("p1")->bounds(nullptr);
    tap(inRoom("p1"));
    rt::Point from = flightStart("ItemDecoy1");
    EXPECT_NEAR(from.x, b.x + b.w / 2, 1);
    EXPECT_NEAR(from.y, b.y + b.h / 2, 1);
    EXPECT_FALSE(inRoom("p1")->visible());
    h.wait(0.7);
    // Together with the first sheet these five rocks fill the inventory, so the second sheet has
    // nowhere to go and must stay in the room.
    for (int i = 0; i < 5; ++i) give("ItemRock");
    tap(inRoom("p2"));
    EXPECT_TRUE(inRoom("p2")->visible());
    EXPECT_EQ(count("ItemDecoy2"), 0);
}

TEST_F(Room13Test, TheBenchAndTheDrawerGiveTheirThingsOnceAndOnlyThePryBarOpensTheDrawer) {
    open(1);
    h.click(in(1, "prybar"));
    h.click(in(1, "painting"));
    EXPECT_FALSE(inRoom("prybar")->visible());
    EXPECT_FALSE(inRoom("p3")->visible());
    // The held items are compared as a list, so the order of picking them up matters here.
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemPrybarRoom13", "ItemAbsBlue"}));
    h.wait(0.7);
    back();
    open(2);
    // Both refused tries fall after this mark, so the count of one sound further down belongs to
    // the pry bar alone.
    std::size_t m = mark();
    h.click(in(2, "drawerBtn"));  // empty hand
    select("ItemAbsBlue");
    h.click(in(2, "drawerBtn"));
    EXPECT_FALSE(in(2, "open")->visible());
    EXPECT_EQ(started(m, "SFXRoom13Drawer"), 0);
    select("ItemPrybarRoom13");
    h.click(in(2, "drawerBtn"));
    EXPECT_EQ(started(m, "SFXRoom13Drawer"), 1);
    EXPECT_EQ(count("ItemPrybarRoom13"), 0);
    for (auto* n : {"key", "open", "blueprint"}) EXPECT_TRUE(in(2, n)->visible()) << n;
    EXPECT_TRUE(inRoom("drawer")->visible());
    h.click(in(2, "key"));
    h.click(in(2, "blueprint"));
    // The key was taken two clicks earlier; clicking its place again must not give a second one.
    h.click(in(2, "key"));
    EXPECT_EQ(count("ItemKeyRoom13"), 1);
    EXPECT_EQ(count("ItemBlueprintLever"), 1);
}

TEST_F(Room13Test, TheFrameTakesOnlyTheBluePaintingAndOnlyOnce) {
    give("ItemAbsBlue");
    give("ItemDecoy1");
    open(3);
    rt::DisplayObject* frame = in(3, "painting");
    select("ItemDecoy1");
    h.click(frame);
    // The refused sheet neither shows in the frame nor brings out the yellow painting.
    EXPECT_EQ(frame->alpha(), 0);
    EXPECT_EQ(count("ItemAbsYellow"), 0);
    select("ItemAbsBlue");
    rt::Rect b = frame->bounds(nullptr);
    h.click(frame);
    EXPECT_EQ(frame->alpha(), 1);
    EXPECT_TRUE(inRoom("mPainting")->visible());
    EXPECT_EQ(count("ItemAbsBlue"), 0);
    EXPECT_EQ(count("ItemAbsYellow"), 1);
    rt::Point from = flightStart("ItemAbsYellow");
    EXPECT_NEAR(from.x, b.x + b.w / 2, 1);
    EXPECT_NEAR(from.y, b.y + b.h / 2, 1);
    h.wait(0.7);
    // The frame is already filled, so the second blue painting must stay in the inventory and no
    // second yellow one may appear.
    give("ItemAbsBlue");  // a second blue painting (there is none in play) changes nothing
    select("ItemAbsBlue");
    h.click(frame);
    EXPECT_EQ(count("ItemAbsBlue"), 1);
    EXPECT_EQ(count("ItemAbsYellow"), 1);
}

TEST_F(Room13Test, TheTableHoldsOneSheetAndGivesItBackByItsRules) {
    for (auto* t : {"ItemBlueprintLever", "ItemAbsBlue", "ItemDecoy1", "ItemKeyRoom13"}) give(t);
    open(4);
    // Not a sheet: nothing.
    layOnTable("ItemKeyRoom13");
    EXPECT_EQ(table().currentSheet, "");
    EXPECT_EQ(count("ItemKeyRoom13"), 1);
    Inventory::_instance->removeItemOfType("ItemKeyRoom13");

    layOnTable("ItemAbsBlue");
    EXPECT_EQ(table().currentSheet, "ItemAbsBlue");
    // currentSheet and currentPaint change together: the first holds the item's type, the second
    // the picture shown for it. With the table empty they are "" and null.
    EXPECT_EQ(table().currentPaint, in(4, "aBlue"));
    EXPECT_TRUE(in(4, "aBlue")->visible());
    EXPECT_EQ(count("ItemAbsBlue"), 0);
    // An empty hand leaves the painting there.
    h.click(table().tableBtn);
    EXPECT_EQ(table().currentSheet, "ItemAbsBlue");
    // Another sheet takes its place and gives it back, from the table's middle.
    rt::Rect tb = table().tableBtn->bounds(nullptr);
    // An exchange in one click: the blueprint leaves the inventory as the painting returns to it,
    // so the table never shows two sheets.
    layOnTable("ItemBlueprintLever");
    EXPECT_EQ(table().currentSheet, "ItemBlueprintLever");
    EXPECT_TRUE(in(4, "bLever")->visible());
    EXPECT_FALSE(in(4, "aBlue")->visible());
    EXPECT_EQ(count("ItemAbsBlue"), 1);
    EXPECT_EQ(count("ItemBlueprintLever"), 0);
    rt::Point from = flightStart("ItemAbsBlue");
    EXPECT_NEAR(from.x, tb.x + tb.w / 2, 1);
    EXPECT_NEAR(from.y, tb.y + tb.h / 2, 1);
    h.wait(0.7);
    // An empty hand takes the blueprint back.
    h.click(table().tableBtn);
    EXPECT_EQ(table().currentSheet, "");
    EXPECT_EQ(table().currentPaint, nullptr);
    EXPECT_FALSE(in(4, "bLever")->visible());
    EXPECT_EQ(count("ItemBlueprintLever"), 1);
    h.wait(0.7);
    // Back gives any sheet back.
    layOnTable("ItemDecoy1");
    EXPECT_TRUE(in(4, "d1")->visible());
    // Back both closes the closeup and clears the table, so the sheet is not left behind out of
    // reach of the inventory.
    back();
    EXPECT_EQ(count("ItemDecoy1"), 1);
    EXPECT_EQ(table().currentSheet, "");
    EXPECT_FALSE(in(4, "d1")->visible());
    EXPECT_FALSE(isOpen(4));
}

TEST_F(Room13Test, ASheetStaysOnTheTableWhenThereIsNoSlotToTakeItBack) {
    give("ItemDecoy2");
    open(4);
    layOnTable("ItemDecoy2");
    // Laying the sheet down freed its slot, so all kSlots rocks fit. Back then finds no room for
    // the sheet, which has to stay on the table and not be lost.
    for (int i = 0; i < Inventory::kSlots; ++i) ASSERT_TRUE(Inventory::addItem("ItemRock"));
    h.wait(0.7);
    back();
    EXPECT_EQ(table().currentSheet, "ItemDecoy2");
    EXPECT_TRUE(in(4, "d2")->visible());
    // With one slot free, opening the closeup and going back once more returns the sheet.
    Inventory::_instance->removeItem(0);
    open(4);
    back();
    EXPECT_EQ(count("ItemDecoy2"), 1);
    EXPECT_EQ(table().currentSheet, "");
}

TEST_F(Room13Test, EveryTurnAdvancesAWheelAndTheRightSettingOpensTheDoorASecondLater) {
    open(6);
    std::size_t m = mark();
    // Each wheel wraps from 9 to 0, and the room's wheel follows it.
    wheel(3)->setText("9");
    h.click(wheel(3));
    EXPECT_EQ(wheel(3)->text(), "0");
    EXPECT_EQ(museum::part<rt::TextField>(*room, "s3")->text(), "0");
    wheel(2)->setText("?");  // no number: counts as 0
    h.click(wheel(2));
    EXPECT_EQ(wheel(2)->text(), "1");
    EXPECT_EQ(started(m, "SFXRoom3Button"), 2);
    // 4-2-8-1 is not the code; the wheels keep turning past it.
    dial("4281");
    h.wait(1.1);
    EXPECT_TRUE(in(6, "safe")->visible());
    // The setting is checked after every turn, in whatever order the wheels turn.
    dial("6724");
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 0);
    // The number of turns is kept so that the next click can be shown to be silent as well as
    // without effect on the wheel.
    std::size_t turns = started(m, "SFXRoom3Button");
    h.click(wheel(1));  // set: the wheels no longer turn
    EXPECT_EQ(wheel(1)->text(), "6");
    EXPECT_EQ(started(m, "SFXRoom3Button"), static_cast<int>(turns));
    // The door is still shut at 0.9 and open by 1.1, on either side of the one-second delay.
    h.wait(0.9);
    EXPECT_TRUE(in(6, "safe")->visible());
    h.wait(0.2);
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 1);
    EXPECT_FALSE(in(6, "safe")->visible());
    EXPECT_FALSE(inRoom("safe")->visible());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(wheel(i)->visible());
        EXPECT_FALSE(museum::part(*room, "s" + std::to_string(i))->visible());
    }
    // Behind the door the room shows the painting copy first; the lever stays hidden until the
    // painting is restored.
    EXPECT_TRUE(room->painting()->visible());
    EXPECT_FALSE(inRoom("lever")->visible());
}

TEST_F(Room13Test, BackWhileTheDoorIsOpeningStillOpensIt) {
    open(6);
    dial("6724");
    // Back comes within the second before the door opens, so the opening has to go on without the
    // closeup and still reach the room's view.
    back();
    h.wait(1.1);
    EXPECT_FALSE(inRoom("safe")->visible());
    EXPECT_TRUE(room->painting()->visible());
    // The copy takes no presses: the button under it opens the safe's closeup.
    tap(room->painting());
    EXPECT_TRUE(isOpen(6));
}

// One run on the board: the pairs of piece numbers to exchange, the layout expected afterwards in
// the order grid() gives, and whether that layout is the finished painting.
struct BoardCase {
    const char* label;
    std::vector<std::pair<int, int>> swaps;
    std::vector<int> grid;  // [column][row], column by column
    bool solved;
};

// GoogleTest finds this by argument lookup and prints the label in failure messages in place of
// the raw contents.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.label; }

class Room13BoardTest : public Room13Test, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(Room13BoardTest, AnyTwoPiecesTradePlacesWithASoundAndTheRestoredPaintingGoes) {
    const BoardCase& c = GetParam();
    openSafe();
    std::size_t m = mark();
    for (auto [a, b] : c.swaps) {
        // The bitmap's address is compared, not its pixels: each exchange must give the copy a new
        // picture, solved or not.
        auto* before = room->painting()->bitmapData().get();
        swap(a, b);
        EXPECT_NE(room->painting()->bitmapData().get(), before) << "the copy follows every exchange";
    }
    EXPECT_EQ(grid(), c.grid);
    EXPECT_EQ(started(m, "SFXRoom6Open"), static_cast<int>(c.swaps.size()));
    EXPECT_EQ(safe().selectedPiece(), 0);
    // Every piece stands on the cell the grid gives it.
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 3; ++row) {
            // The same c * 3 + r index as in grid(). Positions are measured from the piece in the
            // first cell, with columns 120 apart and rows 100 apart, so the piece at column 1, row
            // 2 stands at 120, 200.
            auto* p = piece(c.grid[col * 3 + row]);
            EXPECT_NEAR(p->x() - piece(c.grid[0])->x(), col * 120, 0.5);
            EXPECT_NEAR(p->y() - piece(c.grid[0])->y(), row * 100, 0.5);
        }
    // Even a finished board does not go at once: the sound and the change from painting to lever
    // come within the next 0.6 seconds.
    EXPECT_EQ(started(m, "SFXRoom3Safe"), 0);
    h.wait(0.6);
    EXPECT_EQ(started(m, "SFXRoom3Safe"), c.solved ? 1 : 0);
    EXPECT_EQ(in(6, "paint_zone")->visible(), !c.solved);
    EXPECT_EQ(in(6, "leverOff")->visible(), c.solved);
    EXPECT_EQ(inRoom("lever")->visible(), c.solved);
    EXPECT_EQ(room->painting()->visible(), !c.solved);
}

// From 2, 4, 3, 1, 5, 6, trading 1 and 2 gives 1, 4, 3, 2, 5, 6, and then 2 and 4 gives 1 to 6 in
// order. The second case reaches the same end through 4, 2, 3, 1, 5, 6. The third trades pieces in
// different columns and rows, so the two need not be neighbours.
INSTANTIATE_TEST_SUITE_P(
    Swaps, Room13BoardTest,
    ::testing::Values(BoardCase{"OneThenTwoAndFour", {{1, 2}, {2, 4}}, {1, 2, 3, 4, 5, 6}, true},
                      BoardCase{"FourAndTwoThenOne", {{4, 2}, {4, 1}}, {1, 2, 3, 4, 5, 6}, true},
                      BoardCase{"FarApartPiecesOnly", {{3, 6}}, {2, 4, 6, 1, 5, 3}, false},
                      BoardCase{"ThereAndBackAgain", {{1, 2}, {2, 1}}, {2, 4, 3, 1, 5, 6}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Room13Test, APieceTappedTwiceIsLetGoSilentlyAndTheDoneBoardTakesNoMoreSwaps) {
    openSafe();
    std::size_t m = mark();
    h.click(piece(5));
    EXPECT_EQ(safe().selectedPiece(), 5);
    // The last child is drawn on top, so the selected piece is not covered by the others.
    EXPECT_EQ(in<rt::Container>(6, "paint_zone")->children().back().get(), piece(5));  // brought to the front
    h.click(piece(5));
    EXPECT_EQ(safe().selectedPiece(), 0);
    EXPECT_TRUE(startsSince(m).empty());
    swap(1, 2);
    swap(2, 4);
    // The board is finished but still in view for a moment. These clicks fall into that gap and
    // must neither trade pieces nor add a third sound.
    h.click(piece(5));
    h.click(piece(6));
    EXPECT_EQ(started(m, "SFXRoom6Open"), 2);
    EXPECT_EQ(grid(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Until the board goes its pieces still cover the lever.
    tap(in(6, "leverOffBtn"));
    EXPECT_FALSE(in(6, "leverOn")->visible());
    h.wait(0.6);
    EXPECT_FALSE(in(6, "paint_zone")->visible());
}

TEST_F(Room13Test, TheLeverBringsTheLadderAndTheKeyOpensTheVentWhichIsTheWayOut) {
    openSafe();
    swap(1, 2);
    swap(2, 4);
    h.wait(0.6);
    std::size_t m = mark();
    h.click(in(6, "leverOffBtn"));
    EXPECT_EQ(started(m, "SFXRoom13Lever"), 1);
    EXPECT_FALSE(in(6, "leverOffBtn")->visible());
    EXPECT_FALSE(in(6, "leverOff")->visible());
    EXPECT_TRUE(in(6, "leverOn")->visible());
    // One pull changes the room in three ways: the ladder goes, the lever shows as down, and the
    // button to closeup 5 appears, without which the vent cannot be reached.
    EXPECT_FALSE(inRoom("ladder")->visible());
    EXPECT_TRUE(inRoom("leverDown")->visible());
    EXPECT_TRUE(inRoom("closeup_btn_5")->visible());
    back();

    give("ItemKeyRoom13");
    give("ItemAbsYellow");
    open(5);
    rt::DisplayObject* vent = in(5, "vent");
    h.click(vent);  // empty hand
    select("ItemAbsYellow");
    h.click(vent);
    EXPECT_EQ(vent->alpha(), 0);
    EXPECT_EQ(started(m, "SFXRoom13Vent"), 0);
    select("ItemKeyRoom13");
    h.click(vent);
    EXPECT_EQ(started(m, "SFXRoom13Vent"), 1);
    EXPECT_EQ(vent->alpha(), 1);
    EXPECT_EQ(count("ItemKeyRoom13"), 0);
    EXPECT_TRUE(inRoom("shaft")->visible());
    // The key only opens the vent; leaving takes another click, and by then the item in hand no
    // longer matters.
    EXPECT_EQ(room->state(), museum::RoomState::Play);
    select("ItemAbsYellow");  // once open, any click leaves
    h.click(vent);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_FALSE(isOpen(5));
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().curChapter(), 13);
}

TEST_F(Room13Test, LeavingThroughTheShaftReturnsTheTableSheetAndThenNothingReacts) {
    give("ItemDecoy1");
    open(4);
    layOnTable("ItemDecoy1");
    // The shaft is shown by hand to skip the safe, the lever and the key, since only the way out
    // is tested here.
    inRoom("shaft")->setVisible(true);
    room->roomReady();  // as a press on the open shaft does, closeup 4 still open
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    // Ending the room clears the table just as Back does.
    EXPECT_EQ(table().currentSheet, "");
    std::size_t m = mark();
    // After the end, every kind of input is tried in turn: opening a closeup, clicking inside two
    // of them and tapping a sheet in the room. None may make a sound.
    room->openCloseup(6);
    h.click(wheel(1));
    h.click(in(1, "prybar"));
    tap(inRoom("p2"));
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(count("ItemDecoy2"), 0);
}

}  // namespace
