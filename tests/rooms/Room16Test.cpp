// Room 16: the brick layers and the statue, the niche, the wall panel, the
// sliding-block board, the trigger stone, the picture of six tiles and the door.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "museum/Game.h"
#include "museum/rooms/Room16.h"
#include "museum/rooms/room16/CloseupRoom16_1.h"
#include "museum/rooms/room16/CloseupRoom16_4.h"
#include "museum/rooms/room16/CloseupRoom16_5.h"
#include "museum/rooms/room16/UnblockGame.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Stage.h"
#include "support/RoomFixture.h"

using museum::Block;
using museum::CloseupRoom16_1;
using museum::CloseupRoom16_5;
using museum::MathUtils;
using museum::Room16;
using museum::UnblockGame;

namespace {

// Each test gets a freshly entered Room16 plus shorthands for its closeups. Closeups, picture
// pieces and blocks are addressed by numbers counted from 1, while the block list is indexed from
// 0, so block(n) looks up entry n - 1.
class Room16Test : public testing_support::RoomFixture<Room16> {
protected:
    void SetUp() override {
        enter(16);
        // The helpers below reach closeups by number up to 6. A fatal failure in SetUp makes gtest
        // skip the test body, so no test runs on a room that came up short.
        ASSERT_EQ(room->closeups.size(), 6u);
        intro()->setVisible(false);
    }

    CloseupRoom16_1& picture() { return room->closeup<CloseupRoom16_1>(1); }
    UnblockGame& board() { return room->closeup<CloseupRoom16_5>(5).game(); }
    Block& block(int n) { return *board().blocks.at(n - 1); }
    rt::DisplayObject* piece(int n) { return in(1, "p" + std::to_string(n)); }
    // Reads the two rows of three from left to right, so the piece at row r, column c lands at
    // index r * 3 + c. The start {3, 4, 1, 2, 5, 6} thus has piece 4 in the middle of the top row.
    std::vector<int> grid() {
        std::vector<int> g;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) g.push_back(picture().pieceAt(r, c));
        return g;
    }
    void clickPieces(std::initializer_list<int> order) {
        for (int n : order) h.click(piece(n));
    }
    // Twelve slides from the starting layout, with piece 4 acting as the gap. The first ones give
    // 3 1 4 / 2 5 6, then 3 1 6 / 2 5 4, then 3 1 6 / 2 4 5; the last three go from 2 3 4 / 1 5 6
    // through 2 4 3 and 4 2 3 in the top row to 1 2 3 / 4 5 6. The list works from the starting
    // layout, so it must not follow other moves.
    void orderPicture() { clickPieces({1, 6, 5, 1, 3, 2, 1, 5, 6, 3, 2, 1}); }

    // The board's closeup open (the panel unlocked and opened on the way).
    void openBoard() {
        // Sets the flag by hand in place of prying the statue and visiting closeup 3. The first
        // click then reveals the panel and the second swaps closeup 4 for the board in closeup 5.
        room->closeup<museum::CloseupRoom16_4>(4).canClick = true;
        open(4);
        h.click(in(4, "puzzle_open"));
        h.click(in(4, "puzzle_open"));
        // A fatal assertion inside a helper returns from the helper, not from the test, so a test
        // that calls this carries on after a failure here.
        ASSERT_TRUE(isOpen(5));
    }
    // The centre is measured from the block's present bounds, so it has to be fetched again once
    // the block has moved. Tests that catch a block in mid-snap depend on this.
    rt::Point middle(int n) {
        rt::Rect b = block(n).bounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // Presses block n, moves the pointer by (dx, dy) in steps, and lets go
    // (unless `hold`); the block then snaps in `settle` seconds.
    void drag(int n, double dx, double dy, bool release = true) {
        rt::Point p = middle(n);
        h.stage().pointerMove(p.x, p.y);
        h.stage().pointerDown(p.x, p.y);
        // The pointer covers the distance in eight equal moves, so a drag of 200 goes in steps of
        // 25 and the last move lands exactly on the target. The release below happens at that same
        // point and adds no travel of its own.
        for (int i = 1; i <= 8; ++i) h.stage().pointerMove(p.x + dx * i / 8, p.y + dy * i / 8);
        if (release) h.stage().pointerUp(p.x + dx, p.y + dy);
    }
    // The wait lets the snap finish before the next slide, since a move is reported when the snap
    // ends and a block still on its way can stand in another one's path.
    void slide(int n, double dx, double dy) {
        drag(n, dx, dy);
        h.wait(1.5);
    }
    // Column and row of the block's top left cell, both counted from 1. This is the cell recorded
    // in the block's data, which can run ahead of its drawn position while it snaps.
    std::pair<int, int> cell(int n) { return {block(n).dataObj.x, block(n).dataObj.y}; }
    // The seven slides that free the dynamite block, the last one left out.
    void clearTheWay() {
        // Blocks 4, 5 and 2 bar row 3 at columns 4, 5 and 6. Block 6 goes left first to open the
        // top of column 6 for block 2, and block 7 leaves row 6 so that block 5 can drop. Block 8
        // then clears column 4, and block 4 goes down to rows 4-6. Another order would run into
        // blocks that have not moved yet; the remaining slide is block 9 by 240 to the right.
        slide(6, -80, 0);
        slide(2, 0, -80);
        slide(7, -240, 0);
        slide(5, 0, 80);
        slide(8, -80, 0);
        slide(4, 0, 160);
    }
};

TEST_F(Room16Test, StartsWithTheDoorShutTheStatueWalledInAndTheBoardAtItsStart) {
    for (const char* name : {"door_left", "door_right", "bricksA", "bricksB", "triggerA", "puzzle_piece", "prybar",
                             "closeup_btn_1", "closeup_btn_2", "closeup_btn_4", "closeup_btn_6"})
        EXPECT_TRUE(inRoom(name)->visible()) << name;
    for (const char* name : {"closeup_btn_3", "closeup_btn_5", "statueBtn", "triggerB", "triggerC", "statue",
                             "puzzle_open", "key", "painting", "picture_done"})
        EXPECT_FALSE(inRoom(name)->visible()) << name;
    // Closeup 6 has its own copies of the triggers, the statue and the door wings, so a change in
    // the room has to be checked there as well.
    for (const char* name : {"tB", "tC", "statue"}) EXPECT_FALSE(in(6, name)->visible()) << name;
    EXPECT_EQ(grid(), (std::vector<int>{3, 4, 1, 2, 5, 6}));
    // The gap is a transparent piece, not a hidden one, and it can still be clicked. The same goes
    // for the wall panel on the next line.
    EXPECT_EQ(piece(4)->alpha(), 0);
    EXPECT_EQ(in(4, "puzzle_open")->alpha(), 0);
    // The blocks by name, in the level's order, each on its cell.
    const std::pair<int, int> cells[] = {{1, 4}, {6, 2}, {6, 4}, {4, 2}, {5, 3}, {4, 1}, {4, 6}, {3, 5}, {1, 3}};
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(block(n).name(), "block" + std::to_string(n));
        EXPECT_EQ(cell(n), cells[n - 1]) << n;
        // Cells are 80 units wide and counted from 1, so block 6 on cell (4, 1) stands at x 240, y
        // 0.
        EXPECT_DOUBLE_EQ(block(n).x(), (cells[n - 1].first - 1) * 80.0);
        EXPECT_DOUBLE_EQ(block(n).y(), (cells[n - 1].second - 1) * 80.0);
    }
    EXPECT_EQ(board().dynamite, &block(9));
    // A width of 240 is three cells: from column 1 the dynamite covers columns 1-3, and it has to
    // reach columns 4-6. Block 4, just as long but upright, covers rows 2-4 and so stands directly
    // in its way.
    EXPECT_EQ(block(9).width, 240);
    EXPECT_EQ(block(4).height, 240);
}

// Follows the chain from the outer bricks to the inner ones, to the statue's button, to the statue
// itself. Each step shows what the next one needs, and the statue moves aside for the selected pry
// bar but not for an empty hand or the plate.
TEST_F(Room16Test, TheBricksComeAwayOuterFirstAndOnlyThePryBarMovesTheStatue) {
    std::size_t m = mark();
    tap(room->bricksA);
    EXPECT_FALSE(room->bricksA->visible());
    EXPECT_TRUE(room->bricksB->visible());
    EXPECT_FALSE(room->statueBtn->visible());
    tap(room->bricksB);
    EXPECT_EQ(started(m, "SFXRoom16Stones"), 2);
    EXPECT_TRUE(room->statueBtn->visible());
    EXPECT_FALSE(in(6, "bricks")->visible());

    give("ItemPuzzlePiece");
    tap(room->statueBtn);  // empty hand
    select("ItemPuzzlePiece");
    tap(room->statueBtn);
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 0);
    EXPECT_FALSE(room->statue->visible());
    give("ItemPrybarRoom16");
    select("ItemPrybarRoom16");
    tap(room->statueBtn);
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    // The bar is used up by the statue, while the plate that was tried on it stays in the
    // inventory for the picture.
    EXPECT_EQ(count("ItemPrybarRoom16"), 0);
    EXPECT_EQ(count("ItemPuzzlePiece"), 1);
    for (auto* o : {room->statue, room->painting, room->closeupBtn3}) EXPECT_TRUE(o->visible());
    EXPECT_FALSE(room->statueBtn->visible());
    EXPECT_TRUE(in(6, "statue")->visible());
}

TEST_F(Room16Test, TheBricksBLayerRefusesWhileTheOuterOneStands) {
    // Pressed directly, as a press reaching it through a gap would.
    std::size_t m = mark();
    // dispatchHere hands the press to bricksB itself, so the refusal has to come from its own
    // handler and not from the outer layer catching the pointer.
    rt::Event e{rt::EventType::Press, room->bricksB};
    room->bricksB->dispatchHere(e);
    EXPECT_TRUE(room->bricksB->visible());
    EXPECT_EQ(started(m, "SFXRoom16Stones"), 0);
}

TEST_F(Room16Test, TheNicheGivesThePlateAndThePryBarOnceHidingEveryCopy) {
    open(2);
    h.click(in(2, "plate"));
    h.click(in(2, "prybarBtn"));
    h.wait(0.7);
    EXPECT_EQ(museum::Inventory::heldTypes(), (std::vector<std::string>{"ItemPuzzlePiece", "ItemPrybarRoom16"}));
    // The plate is drawn in closeup 2 and in the room; the bar is drawn in closeup 2, in the room
    // and in closeup 6. Taking an item must hide each copy, or it would still seem to be there in
    // another view.
    for (auto* o : {in(2, "plate"), in(2, "prybar"), in(2, "prybarBtn"), inRoom("puzzle_piece"), inRoom("prybar"),
                    in(6, "prybar")})
        EXPECT_FALSE(o->visible());
    // A second round of clicks on the emptied niche must leave the inventory at two items.
    h.click(in(2, "plate"));
    h.click(in(2, "prybarBtn"));
    EXPECT_EQ(museum::Inventory::heldTypes().size(), 2u);
}

TEST_F(Room16Test, ThePanelGivesOnlyAfterTheStatueWasLookedAtAndItsSecondClickOpensTheBoard) {
    open(4);
    auto* panel = in(4, "puzzle_open");
    h.click(panel);
    h.click(panel);
    // Without the visit to closeup 3 even two clicks leave the panel transparent, so early clicks
    // are not saved up towards opening it.
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_FALSE(room->closeupBtn5->visible());
    EXPECT_TRUE(isOpen(4));
    back();
    room->closeupBtn3->setVisible(true);  // as the pried statue shows it
    // Opening closeup 3 and going back is what unlocks the panel here; the statue itself is never
    // pried in this test.
    open(3);
    back();
    open(4);
    h.click(panel);
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(room->closeupBtn5->visible());
    EXPECT_TRUE(room->puzzleOpen->visible());
    EXPECT_TRUE(isOpen(4));
    std::size_t m = h.sound().events().size();
    h.click(panel);
    EXPECT_FALSE(isOpen(4));
    EXPECT_TRUE(isOpen(5));
    // Closeup 5 replaces closeup 4 without a trip through the room, and the player still needs a
    // way out of it.
    EXPECT_NE(room->backButton(), nullptr);
    bool click = false;
    for (std::size_t i = m; i < h.sound().events().size(); ++i)
        click = click || h.sound().events()[i].name == "Click";
    EXPECT_TRUE(click);
    // Started at level 0.5, which the sound bank applies twice.
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 0.25);
    back();
    open(5);  // its room button as well
}

TEST_F(Room16Test, ATileSlidesOnlyIntoTheGapAndTheOrderedPictureTakesThePlate) {
    open(1);
    give("ItemPuzzlePiece");
    select("ItemPuzzlePiece");
    std::size_t m = mark();
    h.click(piece(4));  // the gap before the picture is in order
    EXPECT_EQ(piece(4)->alpha(), 0);
    EXPECT_EQ(count("ItemPuzzlePiece"), 1);
    // The gap is in the middle of the top row and piece 6 in the bottom right corner, so they
    // touch only diagonally.
    h.click(piece(6));  // not next to the gap: a click, nothing moves
    EXPECT_EQ(started(m, "SFXRoom16Pieces"), 1);
    EXPECT_EQ(grid(), (std::vector<int>{3, 4, 1, 2, 5, 6}));
    h.click(piece(1));
    EXPECT_EQ(grid(), (std::vector<int>{3, 1, 4, 2, 5, 6}));
    // Back in the middle keeps the tiles where they are.
    back();
    open(1);
    EXPECT_EQ(grid(), (std::vector<int>{3, 1, 4, 2, 5, 6}));
    // Each tile stands where its cell's home is.
    EXPECT_DOUBLE_EQ(piece(1)->x(), 360);
    EXPECT_DOUBLE_EQ(piece(4)->x(), 490);
    // These are the clicks of orderPicture without its first one, since piece 1 has already been
    // slid above.
    clickPieces({6, 5, 1, 3, 2, 1, 5, 6, 3, 2, 1});
    EXPECT_EQ(grid(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(picture().gridComplete());
    // One sound for the refused piece 6, one for piece 1 and eleven for the rest make 13. The
    // click on the gap adds none.
    EXPECT_EQ(started(m, "SFXRoom16Pieces"), 13);
    // Ordering the tiles does not open the door by itself; the left wing gives way when the plate
    // fills the gap.
    EXPECT_TRUE(room->doorLeft->visible());
    // Ordered, the tiles no longer react; only the gap does.
    clickPieces({1, 5});
    EXPECT_EQ(started(m, "SFXRoom16Pieces"), 13);
    EXPECT_EQ(grid(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    h.click(piece(4));
    EXPECT_EQ(piece(4)->alpha(), 1);
    EXPECT_EQ(count("ItemPuzzlePiece"), 0);
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    EXPECT_FALSE(room->doorLeft->visible());
    EXPECT_FALSE(in(6, "doorLeft")->visible());
    EXPECT_TRUE(room->pictureDone->visible());
    h.click(piece(4));
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    // The picture closes itself a second after the plate goes in, so it is still open after 0.9
    // seconds and shut after 1.1.
    h.wait(0.9);
    EXPECT_TRUE(isOpen(1));
    h.wait(0.2);
    EXPECT_FALSE(isOpen(1));
}

TEST_F(Room16Test, TheOrderedPictureWantsThePlateSelected) {
    open(1);
    give("ItemPrybarRoom16");
    orderPicture();
    h.click(piece(4));  // empty hand
    select("ItemPrybarRoom16");
    h.click(piece(4));
    EXPECT_EQ(piece(4)->alpha(), 0);
    EXPECT_TRUE(room->doorLeft->visible());
    EXPECT_EQ(count("ItemPrybarRoom16"), 1);
}

// Both puzzles close their closeup a second after being solved. If the player has left by then and
// opened another one, the late close must not shut that one instead.
TEST_F(Room16Test, AnotherCloseupOpenedWithinTheSecondAfterASolveStaysOpen) {
    open(1);
    give("ItemPuzzlePiece");
    orderPicture();
    select("ItemPuzzlePiece");
    h.click(piece(4));
    back();
    open(2);
    h.wait(1.2);
    EXPECT_TRUE(isOpen(2));
    back();

    openBoard();
    clearTheWay();
    drag(9, 240, 0);
    // Long enough for the snap to end and the win to count, but short of the second after which
    // the board closes, so that close is still pending when closeup 6 opens.
    h.wait(0.3);
    ASSERT_EQ(board().gameState, UnblockGame::State::Over);
    back();
    open(6);
    h.wait(1.2);
    EXPECT_TRUE(isOpen(6));
}

TEST_F(Room16Test, TheTriggerTakesTheStoneKeyAndIsPressedOnce) {
    give("ItemPuzzlePiece");
    open(6);
    std::size_t m = mark();
    h.click(in(6, "tA"));
    select("ItemPuzzlePiece");
    h.click(in(6, "tA"));
    EXPECT_TRUE(in(6, "tA")->visible());
    EXPECT_EQ(started(m, "SFXRoom7Door"), 0);
    give("ItemStoneKey");
    select("ItemStoneKey");
    // Marked anew so that the ordered list of sounds checked below begins with the stone going in.
    m = mark();
    h.click(in(6, "tA"));
    EXPECT_EQ(started(m, "SFXRoom7Door"), 1);
    EXPECT_EQ(count("ItemStoneKey"), 0);
    EXPECT_FALSE(in(6, "tA")->visible());
    EXPECT_FALSE(room->triggerA->visible());
    EXPECT_TRUE(in(6, "tB")->visible());
    EXPECT_TRUE(room->triggerB->visible());
    h.click(in(6, "tB"));
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom7Door", "SFXRoom16Statue", "SFXRoom16Lever"}));
    EXPECT_FALSE(room->doorRight->visible());
    EXPECT_FALSE(in(6, "doorRight")->visible());
    EXPECT_TRUE(room->triggerC->visible());
    EXPECT_TRUE(in(6, "tC")->visible());
    // The pressed stone has moved on from tB to tC, and neither of them reacts any more, so the
    // count stays at the three sounds so far.
    h.click(in(6, "tB"));
    tap(in(6, "tC"));
    EXPECT_EQ(startsSince(m).size(), 3u);
}

TEST_F(Room16Test, TheDoorwayLeadsOnOnlyWithBothWingsOpenAndThenNothingReacts) {
    // Each pass opens one wing and shuts the other: first the left is open and the right shut,
    // then the reverse. Neither half-open state may end the room.
    for (auto* wing : {room->doorLeft, room->doorRight}) {
        room->doorLeft->setVisible(wing != room->doorLeft);
        room->doorRight->setVisible(wing != room->doorRight);
        rt::Event e{rt::EventType::Press, room->doorBtn};
        room->doorBtn->dispatchHere(e);
        EXPECT_EQ(room->state(), museum::RoomState::Play);
    }
    room->doorLeft->setVisible(false);
    room->doorRight->setVisible(false);
    std::size_t m = mark();
    tap(room->doorBtn);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(started(m, "Success"), 1);
    EXPECT_EQ(h.host().curChapter(), 16);
    // The room's objects no longer react (they are pressed directly: the
    // zoom-out's picture covers them).
    m = mark();
    for (auto* o : {room->bricksA, room->key, room->doorBtn}) {
        rt::Event e{rt::EventType::Press, o};
        o->dispatchHere(e);
    }
    EXPECT_TRUE(startsSince(m).empty());
    EXPECT_EQ(count("ItemStoneKey"), 0);
    h.wait(1);
    EXPECT_EQ(h.host().game->currentRoom, 17);
}

// --- The board ---------------------------------------------------------------

TEST(Room16Geometry, APointIsInsideOnlyStrictlyWithinTheCornersInEitherWinding) {
    EXPECT_EQ(MathUtils::Orientation(0, 0, 10, 0, 5, 5), 1);
    EXPECT_EQ(MathUtils::Orientation(0, 0, 10, 0, 5, -5), -1);
    // The point (20, 0) lies beyond the end of the segment but on its line, which already gives 0.
    // The function tells the side of the line and does not ask whether the point is between the
    // ends.
    EXPECT_EQ(MathUtils::Orientation(0, 0, 10, 0, 20, 0), 0);
    EXPECT_TRUE(MathUtils::PntInQuad(5, 5, 0, 0, 10, 0, 10, 10, 0, 10));
    // The same square with its corners listed the other way round, which flips the sign of every
    // side test but must not change the answer.
    EXPECT_TRUE(MathUtils::PntInQuad(5, 5, 0, 0, 0, 10, 10, 10, 10, 0));
    EXPECT_FALSE(MathUtils::PntInQuad(10, 5, 0, 0, 10, 0, 10, 10, 0, 10));  // on an edge
    EXPECT_FALSE(MathUtils::PntInQuad(0, 0, 0, 0, 10, 0, 10, 10, 0, 10));   // a corner
    EXPECT_FALSE(MathUtils::PntInQuad(11, 5, 0, 0, 10, 0, 10, 10, 0, 10));
}

struct DragCase {
    const char* label;
    int block;
    double dx, dy;
    std::pair<int, int> cell;  // where it comes to rest
    bool moved;                // a move sound
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// DragCase. It prints the label in place of the struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.label; }

// Inherits the room's SetUp, so every case starts on an untouched board and the cases cannot
// disturb one another.
class Room16DragTest : public Room16Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Room16DragTest, ABlockSlidesAlongItsLengthUntilSomethingStopsItAndSettlesOnACell) {
    const DragCase& c = GetParam();
    openBoard();
    std::size_t m = mark();
    drag(c.block, c.dx, c.dy);
    EXPECT_EQ(started(m, "SFXRoom8Handle"), 0);  // reported when the snap ends
    h.wait(1.5);
    EXPECT_EQ(cell(c.block), c.cell);
    EXPECT_DOUBLE_EQ(block(c.block).x(), (c.cell.first - 1) * 80.0);
    EXPECT_DOUBLE_EQ(block(c.block).y(), (c.cell.second - 1) * 80.0);
    EXPECT_EQ(started(m, "SFXRoom8Handle"), c.moved ? 1 : 0);
    EXPECT_FALSE(board().dragging);
    EXPECT_EQ(board().gameState, UnblockGame::State::Play);
}

// A released block goes to the nearest cell, and an exact half goes to the higher one. Block 7
// starts at x 240: dragged by -40 it is at 200, which is 2.5 cells and returns to column 4, while
// -41 leaves 199 and gives column 3. Block 1 dragged down by 40 is at y 280, 3.5 cells, and
// settles on row 5. A block that ends on its old cell makes no move sound.
const DragCase kDrags[] = {
    {"key_block_against_block_4", 9, 200, 0, {1, 3}, false},
    {"key_block_against_the_edge", 9, -100, 0, {1, 3}, false},
    {"block_6_left_two", 6, -160, 0, {2, 1}, true},
    {"block_6_far_beyond_the_edge", 6, -900, 0, {1, 1}, true},
    {"block_6_against_the_right_edge", 6, 120, 0, {4, 1}, false},
    {"block_1_up_against_the_key_block", 1, 0, -200, {1, 4}, false},
    {"block_1_down_to_the_edge", 1, 0, 300, {1, 5}, true},
    {"block_8_across_its_axis", 8, 0, -160, {3, 5}, false},
    {"block_7_less_than_half_a_cell", 7, -39, 0, {4, 6}, false},
    {"block_7_left_exactly_half_a_cell_goes_back_right", 7, -40, 0, {4, 6}, false},
    {"block_7_left_past_half_a_cell", 7, -41, 0, {3, 6}, true},
    {"block_1_half_a_cell_down", 1, 0, 40, {1, 5}, true},
};
// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Drags, Room16DragTest, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.label); });

TEST_F(Room16Test, ABlockHeldAtAnObstacleComesBackAsSoonAsThePointerDoes) {
    openBoard();
    rt::Point p = middle(6);
    h.stage().pointerMove(p.x, p.y);
    h.stage().pointerDown(p.x, p.y);
    h.stage().pointerMove(p.x - 1000, p.y);
    EXPECT_DOUBLE_EQ(block(6).x(), 0);
    // The block follows the pointer's latest step from where it was stopped, not the distance from
    // the grab point. Measured from the grab, 990 to the left of x 240 would still be far beyond
    // the edge and the block would stay at 0; here the 10 units back count at once.
    h.stage().pointerMove(p.x - 990, p.y);
    EXPECT_DOUBLE_EQ(block(6).x(), 10);
    h.stage().pointerMove(p.x - 990, p.y + 200);  // across the axis: nothing
    EXPECT_DOUBLE_EQ(block(6).x(), 10);
    EXPECT_DOUBLE_EQ(block(6).y(), 0);
    // The pointer leaving the canvas lets go as a release does.
    h.stage().pointerLeave();
    EXPECT_FALSE(board().dragging);
    h.wait(0.5);
    // Let go at x 10, an eighth of a cell, the block returns to column 1.
    EXPECT_EQ(cell(6), std::make_pair(1, 1));
}

TEST_F(Room16Test, AnyOtherBlockOnTheExitCellWinsNothing) {
    openBoard();
    slide(2, 0, -80);  // rows 1-2... block 6 is in the way
    EXPECT_EQ(cell(2), std::make_pair(6, 2));
    slide(3, 0, 80);  // block 7 below: stays
    // Block 7 still lies in row 6 below, so block 5 cannot drop until that one has gone left, as
    // it does in clearTheWay.
    slide(5, 0, 80);
    EXPECT_EQ(cell(5), std::make_pair(5, 3));
    // Block 2 reaches the exit cell's row again after leaving it: nothing.
    slide(6, -80, 0);
    slide(2, 0, -80);
    slide(2, 0, 80);
    EXPECT_EQ(cell(2), std::make_pair(6, 2));
    EXPECT_EQ(board().gameState, UnblockGame::State::Play);
    EXPECT_FALSE(room->key->visible());
}

TEST_F(Room16Test, TheSevenSlidesWinOnceAtTheEndOfTheLastSnap) {
    openBoard();
    clearTheWay();
    EXPECT_EQ(board().gameState, UnblockGame::State::Play);
    std::size_t m = mark();
    drag(9, 240, 0);
    // The drag ends exactly on the exit at x 240, yet the win waits for the snap to run out and
    // not for the block to be in place.
    h.wait(0.05);
    EXPECT_EQ(board().gameState, UnblockGame::State::Play);
    h.wait(1.2);
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom8Handle", "SFXRoom15Chain"}));
    EXPECT_EQ(board().gameState, UnblockGame::State::Over);
    EXPECT_EQ(cell(9), std::make_pair(4, 3));
    EXPECT_FALSE(block(9).visible());
    EXPECT_TRUE(room->key->visible());
    // Presses on blocks do nothing now.
    m = mark();
    auto before = cell(7);
    slide(7, 160, 0);
    EXPECT_EQ(cell(7), before);
    EXPECT_TRUE(startsSince(m).empty());
    // By now more than a second has passed since the win, so the closeup has shut itself and the
    // key in the room can be tapped.
    h.wait(1);
    EXPECT_FALSE(isOpen(5));
    std::size_t n = mark();
    tap(room->key);
    EXPECT_EQ(started(n, "Collect"), 1);
    EXPECT_EQ(count("ItemStoneKey"), 1);
    EXPECT_FALSE(room->key->visible());
    open(5);  // the board keeps its state
    EXPECT_EQ(cell(4), std::make_pair(4, 4));
}

TEST_F(Room16Test, APressDuringTheSnapStopsItUnreportedAndTheBlockKeepsTheCellItWasHeadingFor) {
    openBoard();
    std::size_t m = mark();
    drag(6, -150, 0);  // let go at x 90: heading for column 2 (x 80)
    h.wait(0.02);
    rt::Point p = middle(6);
    h.stage().pointerMove(p.x, p.y);
    h.stage().pointerDown(p.x, p.y);  // caught mid-snap
    double caught = block(6).x();
    EXPECT_GT(caught, 80);
    EXPECT_LT(caught, 90);
    h.wait(1);
    EXPECT_DOUBLE_EQ(block(6).x(), caught);
    // The cell is recorded on release, before the block arrives, so it already reads column 2
    // while the block hangs between x 80 and 90.
    EXPECT_EQ(cell(6), std::make_pair(2, 1));
    EXPECT_EQ(started(m, "SFXRoom8Handle"), 0);
    // Let go where it is: it settles on column 2, and the move from column 4 counts.
    h.stage().pointerUp(p.x, p.y);
    h.wait(0.5);
    EXPECT_DOUBLE_EQ(block(6).x(), 80);
    EXPECT_EQ(started(m, "SFXRoom8Handle"), 1);
    // Caught and put back on its old cell: no move at all.
    m = mark();
    // From x 80 to 140 is 1.75 cells, so the block heads for column 3. Caught just after and
    // pulled back by 60, it is let go a little right of 80 and returns to column 2, the cell where
    // it last came to rest.
    drag(6, 60, 0);
    h.wait(0.02);
    p = middle(6);
    h.stage().pointerDown(p.x, p.y);
    h.stage().pointerMove(p.x - 60, p.y);
    h.stage().pointerUp(p.x - 60, p.y);
    h.wait(0.5);
    EXPECT_EQ(cell(6), std::make_pair(2, 1));
    EXPECT_EQ(started(m, "SFXRoom8Handle"), 0);
}

TEST_F(Room16Test, TheDynamiteCaughtMidSnapStillWinsWhenItComesToRestOnTheExit) {
    openBoard();
    clearTheWay();
    std::size_t m = mark();
    // At x 230 the block is 2.875 cells along and heads for column 4. The press stops that snap
    // before it can report the win, so the win has to come from the second snap.
    drag(9, 230, 0);
    h.wait(0.02);
    rt::Point p = middle(9);
    h.stage().pointerDown(p.x, p.y);
    h.stage().pointerUp(p.x, p.y);  // let go at once: it heads for columns 4-6 again
    EXPECT_EQ(board().gameState, UnblockGame::State::Play);
    h.wait(0.5);
    EXPECT_EQ(cell(9), std::make_pair(4, 3));
    EXPECT_EQ(board().gameState, UnblockGame::State::Over);
    EXPECT_EQ(started(m, "SFXRoom15Chain"), 1);
    EXPECT_TRUE(room->key->visible());
}

TEST_F(Room16Test, NoBlockSlidesIntoTheWayOfOneStillSnapping) {
    openBoard();
    slide(6, -80, 0);  // block 6 on columns 3-5 of row 1
    // Block 2 let go short of the top: it snaps up into row 1 ...
    drag(2, 0, -50);
    // ... and block 6 dragged right meanwhile stops short of that cell.
    drag(6, 200, 0);
    h.wait(1.5);
    EXPECT_EQ(cell(2), std::make_pair(6, 1));
    EXPECT_EQ(cell(6), std::make_pair(3, 1));
}

TEST_F(Room16Test, LeavingTheRoomMidDragLeavesNoListenerBehind) {
    openBoard();
    rt::Point p = middle(6);
    h.stage().pointerMove(p.x, p.y);
    h.stage().pointerDown(p.x, p.y);
    // Without a drag under way the rest of the test would prove nothing.
    ASSERT_TRUE(board().dragging);
    ASSERT_TRUE(game().gotoRoom(13));
    // The room that owned the board is gone, so a listener left on the stage would be called on a
    // destroyed object here.
    h.stage().pointerMove(p.x - 100, p.y);  // the old board hears nothing
    h.stage().pointerUp(p.x - 100, p.y);
    h.wait(1);
    EXPECT_EQ(Room16::_instance, nullptr);
}

}  // namespace
