// Room 17: the bookshelf and its geography book, the globe and its missing sea,
// the piano's tune, the jigsaw under its lid, and the knock panels that bring
// out the door.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "museum/rooms/Room17.h"
#include "museum/rooms/room17/CloseupRoom17_1.h"
#include "museum/rooms/room17/CloseupRoom17_4.h"
#include "museum/rooms/room17/CloseupRoom17_5.h"
#include "museum/ui/Inventory.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom17_1;
using museum::CloseupRoom17_4;
using museum::CloseupRoom17_5;
using museum::Inventory;
using museum::Room17;

namespace {

// Each test starts in a freshly entered Room17. The helpers play through the earlier puzzles by
// pointer, so a test of a later step can get there without repeating them.
class Room17Test : public testing_support::RoomFixture<Room17> {
protected:
    void SetUp() override {
        enter(17);
        ASSERT_EQ(room->closeups.size(), 5u);
        intro()->setVisible(false);
    }

    CloseupRoom17_4& globe() const { return room->closeup<CloseupRoom17_4>(4); }
    CloseupRoom17_5& piano() const { return room->closeup<CloseupRoom17_5>(5); }

    void playKeys(const std::vector<const char*>& keys) {
        for (const char* k : keys) tap(in(5, k));
    }
    void openThePiano() {
        open(5);
        playKeys({"d", "b", "b", "b", "c", "e", "e1"});
        // The lid opens a second after the last note, so the wait has to run past that before the
        // lid can be tapped to show the jigsaw.
        h.wait(1.1);
        ASSERT_TRUE(piano().open->visible());
        tap(piano().open);
        ASSERT_TRUE(piano().puzzle->visible());
    }
    // Presses piece n where it lies (brought on top of the heap first, which is
    // random), moves the pointer to the board point and lets go there.
    void dragTo(int n, double boardX, double boardY) {
        rt::DisplayObject* p = piano().piece(n);
        piano().board->setChildIndex(p, piano().board->numChildren() - 1);
        // The piece is grabbed at its own origin, which is its centre, so the board point given is
        // where the centre ends up. Both points are turned into stage coordinates because the
        // pointer works in those.
        rt::Point from = p->localToGlobal({0, 0});
        rt::Point to = piano().board->localToGlobal({boardX, boardY});
        h.stage().pointerMove(from.x, from.y);
        h.stage().pointerDown(from.x, from.y);
        h.wait(1.0 / 60);
        h.stage().pointerMove(to.x, to.y);
        h.wait(1.0 / 60);
        h.stage().pointerUp(to.x, to.y);
    }
    void placeTheLoosePieces() {
        for (int n = 1; n <= 24; ++n) {
            // Pieces 6 and 19 are not in the heap; they are found as items and fill their gaps
            // from the inventory. That leaves 22 to drag.
            if (n == 6 || n == 19) continue;
            rt::Point home = piano().home(n);
            // Dropping 10 units off in both directions is about 14 units from home, well inside
            // the 40 within which a piece snaps into place.
            dragTo(n, home.x + 10, home.y - 10);
            ASSERT_TRUE(piano().isPlaced(n)) << n;
        }
    }
    void knock(const std::vector<int>& taps) {
        for (int n : taps) tap(inRoom("d" + std::to_string(n)));
    }
};

TEST_F(Room17Test, StartsWithTheExitAndWhatTheCloseupsChangeHidden) {
    for (const char* name : {"d1", "d2", "d3", "door", "openDoor", "globus", "globusRotate", "piano"})
        EXPECT_FALSE(inRoom(name)->visible()) << name;
    // The lights are transparent rather than hidden and take no pointer, so they cannot catch the
    // knocks meant for the panels beneath them.
    for (const char* name : {"h1", "h2", "h3"}) {
        EXPECT_EQ(inRoom(name)->alpha(), 0) << name;
        EXPECT_FALSE(inRoom(name)->mouseEnabled()) << name;
    }
}

TEST_F(Room17Test, BackClosesTheBooksOneAtATimeThenTheCloseup) {
    auto& shelf = room->closeup<CloseupRoom17_1>(1);
    open(1);
    auto m = mark();
    tap(in(1, "book3"));
    EXPECT_TRUE(shelf.generic->visible());
    back();
    tap(in(1, "properBook"));
    EXPECT_EQ(started(m, "SFXRoom17Book"), 2);
    EXPECT_TRUE(shelf.geog->visible());
    shelf.generic->setVisible(true);  // both open, as a player who opens one over the other
    // With both books open it takes three steps back to leave: the geography book goes first, then
    // the other one, then the closeup.
    back();
    EXPECT_FALSE(shelf.geog->visible());
    EXPECT_TRUE(shelf.generic->visible());
    EXPECT_TRUE(isOpen(1));
    back();
    EXPECT_FALSE(shelf.generic->visible());
    EXPECT_TRUE(isOpen(1));
    back();
    EXPECT_FALSE(isOpen(1));
}

TEST_F(Room17Test, TheSeaComesOutOfTheGeographyBookAndStaysWithAFullHand) {
    // Six items fill the hand. The piece must then stay in the book, since taking it without a
    // free place would lose it.
    for (int i = 0; i < 6; ++i) give("ItemPieceRoom17");
    open(1);
    tap(in(1, "properBook"));
    auto* piece = room->closeup<CloseupRoom17_1>(1).piece;
    tap(piece);
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(count("ItemSeaCutOut"), 0);
    room->removeItem("ItemPieceRoom17");
    h.wait(0.5);
    tap(piece);
    h.wait(0.7);
    EXPECT_FALSE(piece->visible());
    EXPECT_EQ(count("ItemSeaCutOut"), 1);
}

TEST_F(Room17Test, TheEmptySeaShowsExactlyWhileTheGlobeIsTurned) {
    open(4);
    auto& g = globe();
    auto m = mark();
    for (int turn = 1; turn <= 3; ++turn) {
        tap(g.globusBtn);
        // Odd turns show the empty sea and even ones hide it again. Despite its name,
        // globusRotated is the view shown while the globe is not turned. After three turns the
        // globe is left turned, which the checks below rely on.
        const bool turned = turn % 2 == 1;
        EXPECT_EQ(g.text->visible(), turned) << turn;
        EXPECT_EQ(g.globusRotated->visible(), !turned) << turn;
        EXPECT_EQ(inRoom("globusRotate")->visible(), turned) << turn;
    }
    EXPECT_EQ(started(m, "SFXRoom17Globe"), 3);
    EXPECT_DOUBLE_EQ(h.startVolume("SFXRoom17Globe"), 6.25);  // level 2.5, which the sound bank applies twice
    // Without the cut-out, or with another item, the sea only turns the globe back.
    give("ItemPieceRoom17");
    select("ItemPieceRoom17");
    tap(g.text);
    EXPECT_FALSE(g.text->visible());
    EXPECT_TRUE(g.globusRotated->visible());
    EXPECT_EQ(count("ItemPieceRoom17"), 1);
}

TEST_F(Room17Test, TheCutOutFitsTheTurnedGlobeAndOpensItASecondLater) {
    give("ItemSeaCutOut");
    open(4);
    auto& g = globe();
    tap(g.globusBtn);
    select("ItemSeaCutOut");
    auto m = mark();
    tap(g.text);
    EXPECT_EQ(started(m, "SFXRoom7Figures"), 1);
    EXPECT_EQ(count("ItemSeaCutOut"), 0);
    // Both things that could be tapped disappear at once, so the globe cannot be turned again in
    // the second before it opens.
    EXPECT_FALSE(g.text->visible());
    EXPECT_FALSE(g.globusBtn->visible());
    h.wait(0.9);
    EXPECT_FALSE(g.globusOpen->visible());
    h.wait(0.2);
    EXPECT_TRUE(g.globusOpen->visible());
    EXPECT_TRUE(inRoom("globus")->visible());
    EXPECT_FALSE(inRoom("globeFar")->visible());
    EXPECT_FALSE(inRoom("globusRotate")->visible());
}

TEST_F(Room17Test, TheTuneCountsOnlyFromAD) {
    open(5);
    auto m = mark();
    // A broken tune is never compared again until a D starts over.
    playKeys({"d", "b", "a", "b", "b", "c", "e"});
    playKeys({"b", "b", "b", "c", "e", "e"});
    h.wait(1.1);
    EXPECT_FALSE(piano().melodyPlayed());
    EXPECT_FALSE(piano().open->visible());
    // A D in the middle starts the tune over; either E key plays E.
    playKeys({"d", "b", "d", "b", "b", "b", "c", "e1", "e"});
    EXPECT_TRUE(piano().melodyPlayed());
    // One E in the first line, two in the second and two in the last make five, with the two E
    // keys sharing one sound.
    EXPECT_EQ(started(m, "SFXRoom17PE"), 5);
    EXPECT_EQ(started(m, "SFXRoom17PA"), 1);
    h.wait(0.9);
    EXPECT_FALSE(piano().open->visible());
    h.wait(0.2);
    EXPECT_TRUE(piano().open->visible());
    EXPECT_TRUE(inRoom("piano")->visible());
    EXPECT_EQ(started(m, "SFXRoom17Open"), 1);
    // The keys are done with.
    auto after = mark();
    playKeys({"d", "b"});
    EXPECT_TRUE(startsSince(after).empty());
}

TEST_F(Room17Test, APressedKeyShowsForFourTenthsOfASecond) {
    open(5);
    tap(in(5, "e1"));
    auto* pressed = in(5, "fe1");
    EXPECT_TRUE(pressed->visible());
    // The pressed picture lies over the key and must let the pointer through, or a quick second
    // press would not reach the key.
    EXPECT_FALSE(pressed->mouseEnabled());
    h.wait(0.35);
    EXPECT_TRUE(pressed->visible());
    h.wait(0.1);
    EXPECT_FALSE(pressed->visible());
}

TEST_F(Room17Test, LoosePiecesStartInTheHeapAndHomesLieWithinTheBoard) {
    for (int n = 1; n <= 24; ++n) {
        rt::DisplayObject* p = piano().piece(n);
        rt::Rect b = p->bounds(p);
        rt::Point home = piano().home(n);
        // Homes are centre points, so half a piece's size has to fit between each home and the
        // edges of the board.
        EXPECT_GE(home.x, b.w / 2) << n;
        EXPECT_LE(home.x, CloseupRoom17_5::kBoardW - b.w / 2) << n;
        EXPECT_GE(home.y, b.h / 2) << n;
        EXPECT_LE(home.y, CloseupRoom17_5::kBoardH - b.h / 2) << n;
        if (n == 6 || n == 19) {
            EXPECT_FALSE(p->visible()) << n;
            EXPECT_EQ(p->alpha(), 0) << n;
            continue;
        }
        EXPECT_GE(p->x(), 200) << n;
        EXPECT_LT(p->x(), 350) << n;
        EXPECT_GE(p->y(), 80) << n;
        EXPECT_LT(p->y(), 330) << n;
    }
}

TEST_F(Room17Test, TheHeapIsShuffledAnewEachTimeTheRoomIsEntered) {
    std::vector<double> first;
    for (int n = 1; n <= 24; ++n) first.push_back(piano().piece(n)->x());
    ASSERT_TRUE(h.host().game->gotoRoom(17));
    h.wait(1);
    // Entering again replaces the room, so the old pointer must not be used any more; piano() goes
    // through this member.
    room = dynamic_cast<Room17*>(h.host().game->room.get());
    ASSERT_NE(room, nullptr);
    int moved = 0;
    for (int n = 1; n <= 24; ++n) moved += piano().piece(n)->x() != first[n - 1];
    // Not all 24 are required to differ: pieces 6 and 19 are not part of the heap, and a random
    // position may happen to repeat.
    EXPECT_GE(moved, 20);
}

TEST_F(Room17Test, APieceSnapsHomeOnlyWhenDroppedNearerThanFortyUnits) {
    openThePiano();
    rt::Point home = piano().home(1);
    // 40 units away stays loose, where it was dropped, and can be taken again.
    dragTo(1, home.x + 40, home.y);
    EXPECT_FALSE(piano().isPlaced(1));
    EXPECT_DOUBLE_EQ(piano().piece(1)->x(), home.x + 40);
    // An offset of 24 and 31 is about 39.2 units, just under the limit, whereas the 40 above was
    // not near enough.
    dragTo(1, home.x + 24, home.y + 31);
    EXPECT_TRUE(piano().isPlaced(1));
    EXPECT_DOUBLE_EQ(piano().piece(1)->x(), home.x);
    EXPECT_DOUBLE_EQ(piano().piece(1)->y(), home.y);
    EXPECT_FALSE(piano().piece(1)->mouseEnabled());
    // A placed piece goes to the bottom of the board so that the loose ones stay on top and can
    // still be grabbed.
    EXPECT_EQ(piano().board->childIndex(piano().piece(1)), 0);
    EXPECT_EQ(piano().placed(), 1);
}

TEST_F(Room17Test, AHeldPieceStaysOnTheBoard) {
    openThePiano();
    rt::DisplayObject* p = piano().piece(2);
    rt::Rect b = p->bounds(p);
    // The pointer goes far off the board at the bottom left, and the centre stops half a piece
    // from each edge; the second drag does the same at the top right.
    dragTo(2, -300, 900);
    EXPECT_DOUBLE_EQ(p->x(), b.w / 2);
    EXPECT_DOUBLE_EQ(p->y(), CloseupRoom17_5::kBoardH - b.h / 2);
    dragTo(2, 2000, -50);
    EXPECT_DOUBLE_EQ(p->x(), CloseupRoom17_5::kBoardW - b.w / 2);
    EXPECT_DOUBLE_EQ(p->y(), b.h / 2);
}

TEST_F(Room17Test, TheFoundPiecesFitTheirOwnGapsOnceTheRestIsPlaced) {
    give("ItemPieceRoom17");
    give("ItemPiece2Room17");
    openThePiano();
    EXPECT_FALSE(piano().gap6->visible());
    placeTheLoosePieces();
    EXPECT_EQ(piano().placed(), 22);
    ASSERT_TRUE(piano().gap6->visible());
    ASSERT_TRUE(piano().gap19->visible());
    // As with the gap in Room 16's picture, the gaps are transparent but take taps. They appear
    // once the 22 loose pieces are home.
    EXPECT_EQ(piano().gap6->alpha(), 0);
    auto m = mark();
    // The wrong piece does nothing.
    select("ItemPiece2Room17");
    tap(piano().gap6);
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 0);
    EXPECT_EQ(piano().gap6->alpha(), 0);
    // Piece 19 goes in before piece 6, so the two gaps can be filled in either order.
    tap(piano().gap19);
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 1);
    EXPECT_EQ(piano().gap19->alpha(), 1);
    EXPECT_EQ(count("ItemPiece2Room17"), 0);
    select("ItemPieceRoom17");
    tap(piano().gap6);
    EXPECT_EQ(started(m, "SFXRoom3BoxClick"), 2);
    h.wait(0.9);
    EXPECT_FALSE(piano().solved->visible());
    EXPECT_FALSE(inRoom("d1")->visible());
    h.wait(0.2);
    EXPECT_TRUE(piano().solved->visible());
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    for (const char* name : {"d1", "d2", "d3"}) EXPECT_TRUE(inRoom(name)->visible()) << name;
    // Back closes the jigsaw first, then the piano.
    back();
    EXPECT_FALSE(piano().puzzle->visible());
    EXPECT_TRUE(isOpen(5));
    back();
    EXPECT_FALSE(isOpen(5));
}

TEST_F(Room17Test, TheLastEightKnocksOpenTheWallAndTheDoorLeadsOut) {
    // Brings out the knock panels directly, without solving the jigsaw first.
    room->showPanels();
    auto m = mark();
    // The knocks that count are 1 3 2 1 2 1 3 3. After these fourteen the last eight are 2 1 3 2 1
    // 2 1 3, which does not match; one more 3 pushes out the leading 2 and completes the tune,
    // whatever was knocked before it.
    knock({3, 3, 1, 3, 2, 1, 2});
    knock({1, 3, 2, 1, 2, 1, 3});
    EXPECT_FALSE(inRoom("door")->visible());
    EXPECT_EQ(inRoom("h3")->alpha(), 0);
    knock({3});
    EXPECT_EQ(started(m, "SFXRoom17Tap"), 15);
    // The light over the panel blinks up to half and back in half a second.
    h.wait(0.3);
    EXPECT_NEAR(inRoom("h3")->alpha(), 0.5, 0.05);
    // At 0.45 seconds the light is still fading, and the door must wait for it; at 0.55 the blink
    // is over and the door is there.
    h.wait(0.15);
    EXPECT_FALSE(inRoom("door")->visible());
    h.wait(0.1);
    EXPECT_EQ(inRoom("h3")->alpha(), 0);
    EXPECT_TRUE(inRoom("door")->visible());
    EXPECT_EQ(started(m, "SFXRoom16Statue"), 1);
    EXPECT_FALSE(inRoom("d1")->mouseEnabled());
    // Leaving takes two taps: the first swaps the shut door for the open one, and the second, on
    // the open door, ends the room.
    tap(inRoom("door"));
    EXPECT_FALSE(inRoom("door")->visible());
    ASSERT_TRUE(inRoom("openDoor")->visible());
    tap(inRoom("openDoor"));
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    // Presses after completion do nothing.
    auto after = mark();
    tap(inRoom("closeup_btn_4"));
    EXPECT_FALSE(isOpen(4));
    tap(inRoom("openDoor"));
    EXPECT_EQ(started(after, "Success"), 0);
}

}  // namespace
