// Room 11: the four relics found about the room (the cutter and the box, the
// screwdriver and the vent, the loose tile), the altar's two orders, taking
// relics back, the chest, and the door over the doorway.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "museum/Main.h"
#include "museum/rooms/Room11.h"
#include "museum/rooms/room11/CloseupRoom11_5.h"
#include "museum/ui/Inventory.h"
#include "runtime/display/Clip.h"
#include "support/RoomFixture.h"

using museum::CloseupRoom11_5;
using museum::Inventory;
using museum::Room11;

namespace {

// Plays room 11 by finding the relics in closeups 1 to 4, setting them on the altar's five bases
// in closeup 5 and using the key from its chest on the door. The helpers work on the altar:
// openAltarWithRelics must come before place, place needs an empty base, and clearBases empties
// bases 1 to 4 but leaves base 5 to the test. The altar holds the state that the tests read
// through relicOn, relic5Shown and chestOpened, while the room view mirrors its relics in clips of
// its own.
std::string relicType(int n) { return "ItemRelic" + std::to_string(n); }

class Room11Test : public testing_support::RoomFixture<Room11> {
protected:
    void SetUp() override {
        enter(11);
        ASSERT_EQ(room->closeups.size(), 5u);
        intro()->setVisible(false);
    }

    CloseupRoom11_5& altar() const { return room->closeup<CloseupRoom11_5>(5); }
    // The clip has one frame per relic, and its frame number is the relic on the base, not the
    // base: relic 2 on base 3 shows frame 2.
    rt::Clip* relicClip(int k) const { return in<rt::Clip>(5, "s" + std::to_string(k)); }
    void clickBase(int k) { tap(in(5, "b" + std::to_string(k))); }
    // Sets relic n on base k from the inventory (the altar is open).
    void place(int n, int k) {
        // The base must be empty, since an occupied one gives its own relic back instead of taking
        // the selected one. The check on relicOn would then fail, but a failed ASSERT leaves only
        // this helper.
        select(relicType(n));
        clickBase(k);
        ASSERT_EQ(altar().relicOn(k), n);
    }
    // The altar open with relics 1 to 4 in hand.
    void openAltarWithRelics() {
        for (int n = 1; n <= 4; ++n) give(relicType(n));
        open(5);
    }
    void callForthRelic5() {
        openAltarWithRelics();
        // Both order arrays are indexed by base less one, so kCallOrder[0] is the relic for base
        // 1.
        for (int k = 1; k <= 4; ++k) place(CloseupRoom11_5::kCallOrder[k - 1], k);
        ASSERT_TRUE(altar().relic5Shown());
        // Relic 5 fades in; after 0.7 s it is fully shown.
        h.wait(0.7);
    }
    // Takes every relic off bases 1 to 4 back into the inventory.
    void clearBases() {
        // Bare bases are skipped, because pressing one with a relic selected would set that relic
        // down there. Base 5 is not touched.
        for (int k = 1; k <= 4; ++k)
            if (altar().relicOn(k)) clickBase(k);
        h.wait(0.7);
    }
    // Relic numbers by base, 0 for a bare one: relic 4 on base 1 and relic 2 on base 2 give 4, 2,
    // 0, 0, 0.
    std::array<int, 5> bases() const {
        std::array<int, 5> out{};
        for (int k = 1; k <= 5; ++k) out[k - 1] = altar().relicOn(k);
        return out;
    }
};

TEST_F(Room11Test, StartsWithEverythingClosedAndTheAltarBare) {
    for (auto* n : {"doorOpenImage", "chest_open", "tile_removed", "vent_removed", "box_cut", "relic4", "note"})
        EXPECT_FALSE(inRoom(n)->visible()) << n;
    for (auto* n : {"door_btn", "door_open", "tool", "relic1"}) EXPECT_TRUE(inRoom(n)->visible()) << n;
    for (auto* n : {"box_open", "screwdriver", "relic"}) EXPECT_FALSE(in(2, n)->visible()) << n;
    for (auto* n : {"vent_open", "note", "relic"}) EXPECT_FALSE(in(3, n)->visible()) << n;
    for (auto* n : {"tile_removed", "note", "relic"}) EXPECT_FALSE(in(4, n)->visible()) << n;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(in(5, "r" + std::to_string(k))->visible()) << k;
        EXPECT_FALSE(relicClip(k)->visible()) << k;
        EXPECT_EQ(relicClip(k)->totalFrames(), 5) << k;
    }
    EXPECT_FALSE(in(5, "chest_open")->visible());
    EXPECT_FALSE(in(5, "hammer")->visible());
    EXPECT_FALSE(altar().relic5Shown());
    for (int k = 1; k <= 5; ++k) {
        open(k);
        back();
        EXPECT_FALSE(isOpen(k));
    }
}

TEST_F(Room11Test, TheShelfGivesTheCutterAndTheSunRelicOnceAndHidesTheirFarViews) {
    open(1);
    auto m = mark();
    tap(in(1, "tool"));
    tap(in(1, "relic"));
    EXPECT_EQ(Inventory::heldTypes(), (std::vector<std::string>{"ItemToolRoom11", "ItemRelic1"}));
    EXPECT_EQ(started(m, "Collect"), 2);
    rt::Point from = flightStart("ItemRelic1");
    rt::Point at = in(1, "relic")->localToGlobal({0, 0});
    // The flight starts at whole units with the fraction cut off, so an origin at 120.7 is
    // expected as 120.
    EXPECT_DOUBLE_EQ(from.x, static_cast<int>(at.x));
    EXPECT_DOUBLE_EQ(from.y, static_cast<int>(at.y));
    h.wait(0.7);
    for (auto* n : {"tool", "relic"}) EXPECT_FALSE(in(1, n)->visible()) << n;
    EXPECT_FALSE(inRoom("tool")->visible());
    EXPECT_FALSE(inRoom("relic1")->visible());
    // The place is bare: a second press there gives nothing.
    tapAt(at.x, at.y);
    EXPECT_EQ(count("ItemRelic1"), 1);
}

TEST_F(Room11Test, AFullInventoryLeavesTheRelicOnTheShelf) {
    for (const char* t : {"ItemRock", "ItemBone", "ItemStick", "ItemCloth", "ItemRope", "ItemKnife"}) Inventory::addItem(t, 0, 0);
    h.wait(0.7);
    open(1);
    tap(in(1, "relic"));
    EXPECT_TRUE(in(1, "relic")->visible());
    EXPECT_TRUE(inRoom("relic1")->visible());
    EXPECT_EQ(count("ItemRelic1"), 0);
}

// The box and the vent open only to their own tool, which is used up.
struct ToolCase {
    int closeup;
    const char* button;
    const char* tool;
    const char* sound;
    std::vector<const char*> shown;  // in the closeup
    const char* roomView;
    const char* relic;
};

TEST_F(Room11Test, TheBoxAndTheVentOpenOnlyToTheirTool) {
    const ToolCase cases[] = {
        {2, "box_btn", "ItemToolRoom11", "SFXRoom11Cardboard", {"box_open", "screwdriver", "relic"}, "box_cut", "ItemRelic2"},
        {3, "vent_btn", "ItemScrewdriverRoom11", "SFXRoom9Fuse", {"vent_open", "note", "relic"}, "vent_removed", "ItemRelic3"},
    };
    // Four items are in hand, and a case uses up one tool and adds one relic, so the number stays
    // at four and a full inventory cannot stop the pick-up.
    give("ItemToolRoom11");
    give("ItemScrewdriverRoom11");
    give("ItemRelic1");
    give("ItemKeyRoom13");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open(c.closeup);
        // "na" stands for nothing selected; the other two are a relic and the door's key, neither
        // of which fits here.
        for (const std::string wrong : {"na", "ItemRelic1", "ItemKeyRoom13"}) {
            if (wrong != "na") select(wrong);
            auto m = mark();
            tap(in(c.closeup, c.button));
            EXPECT_EQ(started(m, c.sound), 0) << wrong;
            EXPECT_TRUE(in(c.closeup, c.button)->visible()) << wrong;
            for (auto* n : c.shown) EXPECT_FALSE(in(c.closeup, n)->visible()) << wrong << " " << n;
            if (wrong != "na") {
                EXPECT_EQ(count(wrong), 1);
                tap(Inventory::objectOfType(wrong));  // deselected again
            }
        }
        h.wait(0.5);  // the refusal's wiggle is over
        select(c.tool);
        auto m = mark();
        tap(in(c.closeup, c.button));
        // The full list is compared, so opening must start exactly this one sound; the mark is
        // new, which keeps the refusals above out of it.
        EXPECT_EQ(startsSince(m), std::vector<std::string>{c.sound});
        EXPECT_EQ(count(c.tool), 0);
        EXPECT_FALSE(in(c.closeup, c.button)->visible());
        for (auto* n : c.shown) EXPECT_TRUE(in(c.closeup, n)->visible()) << n;
        EXPECT_TRUE(inRoom(c.roomView)->visible());
        tap(in(c.closeup, "relic"));
        EXPECT_EQ(count(c.relic), 1);
        EXPECT_FALSE(in(c.closeup, "relic")->visible());
        h.wait(0.7);
        back();
    }
    // Taking the moon relic out of the box changes nothing more in the room.
    EXPECT_TRUE(inRoom("box_cut")->visible());
}

TEST_F(Room11Test, TheTileLiftsWhateverIsHeldAndShowsTheNoteAndTheRelicInTheRoomToo) {
    give("ItemRelic1");
    select("ItemRelic1");
    open(4);
    auto m = mark();
    tap(in(4, "tile_btn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom16Statue"});
    // Lifting the tile needs no tool, so the held relic stays selected and unused.
    EXPECT_EQ(Inventory::getSelectedType(), "ItemRelic1");
    for (auto* n : {"tile_removed", "note", "relic"}) EXPECT_TRUE(in(4, n)->visible()) << n;
    EXPECT_FALSE(in(4, "tile_btn")->visible());
    for (auto* n : {"tile_removed", "note", "relic4"}) EXPECT_TRUE(inRoom(n)->visible()) << n;
    tap(in(4, "relic"));
    EXPECT_EQ(count("ItemRelic4"), 1);
    EXPECT_FALSE(inRoom("relic4")->visible());
    EXPECT_TRUE(inRoom("note")->visible());
}

TEST_F(Room11Test, ABaseTakesOnlyARelicAndGivesItBackWhateverIsSelected) {
    openAltarWithRelics();
    give("ItemToolRoom11");
    // Nothing or a tool selected: an empty base stays empty.
    for (const char* sel : {"na", "ItemToolRoom11"}) {
        if (std::string(sel) != "na") select(sel);
        auto m = mark();
        clickBase(3);
        EXPECT_TRUE(startsSince(m).empty()) << sel;
        EXPECT_EQ(altar().relicOn(3), 0) << sel;
    }
    EXPECT_EQ(count("ItemToolRoom11"), 1);

    auto m = mark();
    place(2, 3);
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom11Pieces"});
    EXPECT_TRUE(in(5, "r3")->visible());
    EXPECT_EQ(relicClip(3)->currentFrame(), 2);
    EXPECT_EQ(count("ItemRelic2"), 0);
    // The selected item has left the inventory, so nothing is selected any more.
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    // The room's altar shows it too.
    EXPECT_TRUE(inRoom("altar_s3")->visible());
    EXPECT_EQ(museum::part<rt::Clip>(*room, "altar_s3")->currentFrame(), 2);

    // Another relic selected: the occupied base gives its own back, no exchange.
    select("ItemRelic1");
    m = mark();
    clickBase(3);
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"Collect", "SFXRoom11Pieces"}));
    EXPECT_EQ(altar().relicOn(3), 0);
    EXPECT_FALSE(in(5, "r3")->visible());
    EXPECT_FALSE(inRoom("altar_s3")->visible());
    EXPECT_EQ(count("ItemRelic2"), 1);
    EXPECT_EQ(count("ItemRelic1"), 1);
    // Taking a relic back does not touch the selection, so relic 1 is still ready to be placed.
    EXPECT_EQ(Inventory::getSelectedType(), "ItemRelic1");
    rt::Point from = flightStart("ItemRelic2");
    rt::Point clip = relicClip(3)->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(from.x, static_cast<int>(clip.x));
    EXPECT_DOUBLE_EQ(from.y, static_cast<int>(clip.y));
}

TEST_F(Room11Test, AFullInventoryLeavesARelicOnItsBase) {
    openAltarWithRelics();
    place(1, 2);
    for (const char* t : {"ItemRock", "ItemBone", "ItemStick"}) Inventory::addItem(t, 0, 0);
    h.wait(0.7);
    // Four relics less the placed one plus three more items make six, which fills the slots.
    ASSERT_EQ(Inventory::freeSlotCount(), 0);
    auto m = mark();
    clickBase(2);
    EXPECT_EQ(altar().relicOn(2), 1);
    EXPECT_TRUE(in(5, "r2")->visible());
    EXPECT_EQ(started(m, "SFXRoom11Pieces"), 0);
    EXPECT_EQ(count("ItemRelic1"), 0);
}

TEST_F(Room11Test, OnlyTheFirstOrderCallsForthTheFifthRelicAndOnlyOnce) {
    openAltarWithRelics();
    // Listed by base: 4, 2, 3, 1 puts relic 4 on base 1 and so on. That one differs from the order
    // 4, 2, 1, 3, which does call forth relic 5, just in bases 3 and 4, so a half-right altar is
    // covered.
    const std::array<int, 4> wrong[] = {{1, 2, 3, 4}, {4, 2, 3, 1}, {2, 4, 1, 3}, {1, 3, 2, 4}};
    for (const auto& order : wrong) {
        for (int k = 1; k <= 4; ++k) place(order[k - 1], k);
        EXPECT_FALSE(altar().relic5Shown()) << order[0] << order[1] << order[2] << order[3];
        EXPECT_FALSE(relicClip(5)->visible());
        EXPECT_FALSE(in(5, "chest_open")->visible());
        clearBases();
    }
    // The right relics on the wrong bases for one of them: nothing either.
    place(4, 1);
    place(2, 2);
    place(3, 3);
    place(1, 4);
    EXPECT_FALSE(altar().relic5Shown());
    clearBases();

    for (int k = 1; k <= 4; ++k) place(CloseupRoom11_5::kCallOrder[k - 1], k);
    EXPECT_TRUE(altar().relic5Shown());
    EXPECT_EQ(altar().relicOn(5), 5);
    EXPECT_TRUE(in(5, "r5")->visible());
    EXPECT_FALSE(in(5, "chest_open")->visible());
    h.wait(0.7);
    EXPECT_DOUBLE_EQ(relicClip(5)->alpha(), 1);
    EXPECT_TRUE(inRoom("altar_s5")->visible());

    // Relic 5 goes back into the inventory like any other; re-forming the
    // first order calls forth no second one.
    clickBase(5);
    // clearBases does not reach base 5, so relic 5 is taken off by its own press.
    EXPECT_EQ(count("ItemRelic5"), 1);
    clearBases();
    for (int k = 1; k <= 4; ++k) place(CloseupRoom11_5::kCallOrder[k - 1], k);
    // The four bases are right again, yet base 5 stays bare and the inventory still holds the one
    // relic 5.
    EXPECT_EQ(altar().relicOn(5), 0);
    EXPECT_EQ(count("ItemRelic5"), 1);
}

TEST_F(Room11Test, TheChestOpensOnlyToTheSecondOrderWithTheFifthRelicAndOnce) {
    // Before relic 5 exists, the second order's first four give nothing.
    openAltarWithRelics();
    for (int k = 1; k <= 4; ++k) place(CloseupRoom11_5::kChestOrder[k - 1], k);
    EXPECT_FALSE(in(5, "chest_open")->visible());
    EXPECT_FALSE(altar().chestOpened());
    clearBases();
    back();
    // callForthRelic5 gives relics 1 to 4 itself, so the ones in hand go first; otherwise there
    // would be two of each.
    for (int n = 1; n <= 4; ++n) Inventory::_instance->removeItemOfType(relicType(n));
    h.wait(0.1);

    callForthRelic5();
    clearBases();
    clickBase(5);
    h.wait(0.7);
    // Relic 5 on a wrong base: nothing.
    place(5, 1);
    place(1, 5);
    place(3, 2);
    place(2, 3);
    place(4, 4);
    // Five bases are filled here, so a full altar alone does not open the chest.
    EXPECT_FALSE(altar().chestOpened());
    clickBase(5);
    clearBases();
    for (int k = 1; k <= 4; ++k) place(CloseupRoom11_5::kChestOrder[k - 1], k);
    EXPECT_FALSE(altar().chestOpened());
    auto m = mark();
    place(5, 5);
    EXPECT_TRUE(altar().chestOpened());
    EXPECT_TRUE(in(5, "chest_open")->visible());
    EXPECT_TRUE(in(5, "hammer")->visible());
    EXPECT_TRUE(inRoom("chest_open")->visible());
    EXPECT_EQ(startsSince(m), (std::vector<std::string>{"SFXRoom11Pieces", "SFXRoom6Open"}));
    const auto& ev = h.sound().events();
    // Walks back from the newest event to the mark; i drops after the comparison, so with 10
    // events and a mark of 8 it looks at 9 and 8. The latest start of the chest sound is the one
    // checked.
    for (auto i = ev.size(); i-- > m;)
        if (ev[i].kind == rt::SoundEvent::Kind::Start && ev[i].name == "SFXRoom6Open") {
            EXPECT_DOUBLE_EQ(ev[i].offsetMs, CloseupRoom11_5::kChestSoundOffsetMs);
            break;
        }

    tap(in(5, "hammer"));
    // The object named hammer gives ItemKeyRoom13, the item the room's door takes.
    EXPECT_EQ(count("ItemKeyRoom13"), 1);
    EXPECT_FALSE(in(5, "hammer")->visible());
    h.wait(0.7);
    // Breaking and re-forming the order: the chest stays open, no second key.
    clickBase(2);
    h.wait(0.7);
    m = mark();
    // Relic 3 goes back on base 2, which completes the second order a second time.
    place(3, 2);
    EXPECT_EQ(started(m, "SFXRoom6Open"), 0);
    EXPECT_FALSE(in(5, "hammer")->visible());
    EXPECT_TRUE(in(5, "chest_open")->visible());
    EXPECT_EQ(count("ItemKeyRoom13"), 1);
}

TEST_F(Room11Test, BackInTheMiddleKeepsTheRelicsOnTheirBases) {
    openAltarWithRelics();
    place(4, 1);
    place(2, 2);
    back();
    EXPECT_TRUE(inRoom("altar_s1")->visible());
    EXPECT_TRUE(inRoom("altar_s2")->visible());
    open(5);
    EXPECT_EQ(bases(), (std::array<int, 5>{4, 2, 0, 0, 0}));
    place(1, 3);
    place(3, 4);
    // Relics 1 and 3 complete 4, 2, 1, 3 and call forth relic 5, so it does not matter that the
    // altar was closed halfway.
    EXPECT_TRUE(altar().relic5Shown());
}

TEST_F(Room11Test, TheDoorTakesOnlyItsKeyAndCoversTheDoorwayUntilThen) {
    give("ItemRelic1");
    give("ItemKeyRoom13");
    // The presses go to the middle of the doorway by position, since the closed door lies over it:
    // the same point meets door_btn first and door_open once the door is gone.
    rt::Rect d = inRoom("door_open")->bounds(nullptr);
    for (const char* sel : {"na", "ItemRelic1"}) {
        if (std::string(sel) != "na") select(sel);
        auto m = mark();
        tapAt(d.x + d.w / 2, d.y + d.h / 2);
        h.wait(0.5);
        EXPECT_TRUE(startsSince(m).empty()) << sel;
        EXPECT_TRUE(inRoom("door_btn")->visible()) << sel;
        EXPECT_EQ(room->state(), museum::RoomState::Play) << sel;
    }
    select("ItemKeyRoom13");
    auto m = mark();
    tap(inRoom("door_btn"));
    EXPECT_EQ(startsSince(m), std::vector<std::string>{"SFXRoom5LockerOpen"});
    EXPECT_EQ(count("ItemKeyRoom13"), 0);
    EXPECT_FALSE(inRoom("door_btn")->visible());
    EXPECT_TRUE(inRoom("doorOpenImage")->visible());
    // Using the key only uncovers the doorway; leaving takes a second press.
    EXPECT_EQ(room->state(), museum::RoomState::Play);

    tapAt(d.x + d.w / 2, d.y + d.h / 2);
    EXPECT_EQ(room->state(), museum::RoomState::Over);
    EXPECT_EQ(h.host().curChapter(), 11);
    // The zoom-out: further presses do nothing.
    m = mark();
    tapAt(d.x + d.w / 2, d.y + d.h / 2);
    tap(inRoom("closeup_btn_5"));
    EXPECT_EQ(started(m, "Success"), 0);
    // An unopened closeup hangs under no parent, so null here means the press on its button opened
    // nothing; index 4 is closeup 5.
    EXPECT_EQ(room->closeups.at(4)->parent(), nullptr);
}

}  // namespace
