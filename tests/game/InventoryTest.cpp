// The inventory: slots, selection, the pair and self-combination tables,
// room 20's pliers and map, and the panel's help and options buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/InventoryItem.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/OptionsMenu.h"
#include "support/GameHarness.h"

using museum::Inventory;
using testing_support::GameHarness;

namespace {

// Each test starts a game of its own. The slots and the selection are static members of Inventory,
// not of the panel, so it is the new game in SetUp that keeps one test's items out of the next.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        h.host().gotoGame();
        panel = Inventory::_instance;
        ASSERT_NE(panel, nullptr);
    }
    // Slots count from 0. The ASSERT leaves only this helper, not the test that called it.
    void pressItem(int slot) {
        ASSERT_TRUE(Inventory::items[slot]) << "slot " << slot;
        h.click(Inventory::items[slot].get());
    }
    std::vector<std::string> held() { return Inventory::heldTypes(); }
    std::size_t mark() { return h.sound().events().size(); }
    // Gives the names of the sounds started since an earlier mark, in order. The second value is
    // always 0; volumes are asked of the harness instead.
    std::vector<std::pair<std::string, double>> startsSince(std::size_t m) {
        std::vector<std::pair<std::string, double>> out;
        auto& ev = h.sound().events();
        for (std::size_t i = m; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Start) out.push_back({ev[i].name, 0});
        return out;
    }
    // The highlights count from 1 and the slots from 0, so bg1 belongs to slot 0.
    int visibleHighlights() {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (panel->getChildByName("bg" + std::to_string(k))->visible()) ++n;
        return n;
    }

    GameHarness h{"android"};
    Inventory* panel = nullptr;
};

// A stand-in for room 20's two flags and its map.
struct Room20StandIn : museum::Room20Link {
    // Puts itself in place of the room for as long as it lives, so a test must create it before
    // the first press that needs it. The destructor takes it out again for the tests that follow.
    Room20StandIn() { _instance = this; }
    ~Room20StandIn() override { _instance = nullptr; }
    void showMap() override { ++maps; }
    int maps = 0;
};

}  // namespace

TEST_F(InventoryTest, ItemsFlyFromTheirPointIntoTheFirstFreeSlot) {
    std::size_t m = mark();
    ASSERT_TRUE(Inventory::addItem("ItemRock", 300, 200));
    auto& item = *Inventory::items[0];
    // An item's position is relative to the panel, so the panel's own position is added to compare
    // it with the point given to addItem.
    EXPECT_DOUBLE_EQ(item.x() + panel->x(), 300);
    EXPECT_DOUBLE_EQ(item.y() + panel->y(), 200);
    EXPECT_EQ(startsSince(m).at(0).first, "Collect");
    h.wait(0.3);
    // Partway through the flight the item has left its starting point, and 0.7 seconds after it
    // was added it rests exactly in its slot.
    EXPECT_GT(item.x(), 300 - panel->x());
    h.wait(0.4);
    EXPECT_DOUBLE_EQ(item.x(), Inventory::slotStartX);
    EXPECT_DOUBLE_EQ(item.y(), Inventory::slotStartY);
    ASSERT_TRUE(Inventory::addItem("ItemBone", 0, 0));
    h.wait(1);
    EXPECT_DOUBLE_EQ(Inventory::items[1]->y(), Inventory::slotStartY + Inventory::slotHeight);
    // Freed slots are refilled from the lowest; other items do not move up.
    ASSERT_TRUE(Inventory::addItem("ItemStick", 0, 0));
    panel->removeItem(1);
    // The list skips the empty slot in the middle, so the stick comes second here although it is
    // still in slot 2.
    EXPECT_EQ(held(), (std::vector<std::string>{"ItemRock", "ItemStick"}));
    EXPECT_EQ(Inventory::findFirstFreeSlot(), 1);
    ASSERT_TRUE(Inventory::addItem("ItemCloth", 0, 0));
    EXPECT_EQ(Inventory::items[1]->type, "ItemCloth");
}

TEST_F(InventoryTest, SelectingDeselectingAndMovingTheSelection) {
    Inventory::addItem("ItemRock", 0, 0);
    Inventory::addItem("ItemStick", 0, 0);
    h.wait(1);
    std::size_t m = mark();
    pressItem(0);
    EXPECT_EQ(Inventory::getSelectedType(), "ItemRock");
    EXPECT_TRUE(panel->getChildByName("bg1")->visible());
    EXPECT_DOUBLE_EQ(h.startVolume("Click"), 0.25);  // level 0.5, applied twice
    pressItem(0);  // the selected item again: deselected
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(visibleHighlights(), 0);
    pressItem(0);
    pressItem(1);  // does not combine with the rock: the selection moves
    EXPECT_EQ(Inventory::getSelectedType(), "ItemStick");
    EXPECT_EQ(visibleHighlights(), 1);
    EXPECT_TRUE(panel->getChildByName("bg2")->visible());
    EXPECT_EQ(startsSince(m).size(), 4u);  // a click for every press
    panel->removeItemOfType("ItemStick");  // removing the selected item clears the selection
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    // Goes into slot 1, freed just above, and is selected again so that clearAll has a selection
    // to clear.
    Inventory::addItem("ItemStick", 0, 0);
    h.wait(1);
    pressItem(1);
    panel->clearAll();
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_TRUE(held().empty());
}

TEST_F(InventoryTest, EveryPairCombinesInBothOrders) {
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"ItemPliers2", "ItemHairpin", "ItemLockpick2"},
        {"ItemGlue", "ItemScrewdriverTip", "ItemScrewdriverTipWithGlue"},
        {"ItemScrewdriverTipWithGlue", "ItemScrewdriverHandle", "ItemScrewdriver"},
        {"ItemPliersRoom7", "ItemWoodenPiece", "ItemNeedle"},
        {"ItemRock", "ItemBone", "ItemBoneTool"},
        {"ItemStick", "ItemCloth", "ItemTorch"},
        {"ItemMatchbox", "ItemMatch", "ItemLitMatch"},
        {"ItemRope", "ItemKnife", "ItemFuseRoom14"},
        {"ItemStoolBroken", "ItemChairLeg", "ItemStool"},
        {"ItemHook", "ItemPliersRoom20", "ItemHookReady"},
        {"ItemHookReady", "ItemRopeRoom20", "ItemHookComplete"},
        {"ItemTube", "ItemSulfur", "ItemTubeSulfur"},
        {"ItemTubeSulfur", "ItemFuseRoom20", "ItemTubeSulfurFuse"},
    };
    for (auto& [a, b, result] : rows) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(a + " + " + b + (swapped ? " (swapped)" : ""));
            panel->clearAll();
            // The filler must not be part of the pair, so the row with the rock gets a stick. With
            // slot 0 taken the pair sits in slots 1 and 2, which shows that the result goes into
            // the lower of the two freed slots and not simply into the first.
            Inventory::addItem("ItemRock" == a ? "ItemStick" : "ItemRock", 0, 0);  // something in slot 0
            Inventory::addItem(swapped ? b : a, 0, 0);
            Inventory::addItem(swapped ? a : b, 0, 0);
            h.wait(1);
            // Noted before the presses, because combining removes the item from slot 2.
            rt::Point bAt{panel->x() + Inventory::items[2]->x(), panel->y() + Inventory::items[2]->y()};
            // Marked after the items are added, so their own collecting sounds are left out. What
            // remains is two clicks and one "Collect" for the result.
            std::size_t m = mark();
            pressItem(1);
            pressItem(2);
            auto types = held();
            EXPECT_EQ(types.size(), 2u);
            EXPECT_EQ(types.back(), result);
            EXPECT_EQ(Inventory::getSelectedType(), "na");
            EXPECT_EQ(visibleHighlights(), 0);
            // The result flies from the pressed item's place into the lower freed slot.
            ASSERT_TRUE(Inventory::items[1]);
            EXPECT_EQ(Inventory::items[1]->type, result);
            EXPECT_DOUBLE_EQ(Inventory::items[1]->x() + panel->x(), bAt.x);
            EXPECT_DOUBLE_EQ(Inventory::items[1]->y() + panel->y(), bAt.y);
            auto starts = startsSince(m);
            ASSERT_EQ(starts.size(), 3u);
            EXPECT_EQ(starts[2].first, "Collect");
        }
    }
}

TEST_F(InventoryTest, AMagazineTurnsIntoGunpowderTheMomentItIsSelected) {
    Inventory::addItem("ItemRock", 0, 0);
    Inventory::addItem("ItemMagazine", 0, 0);
    h.wait(1);
    pressItem(1);
    // The gunpowder takes the magazine's place in slot 1, and a single press is enough, without a
    // second item.
    EXPECT_EQ(held(), (std::vector<std::string>{"ItemRock", "ItemGunpowder"}));
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(visibleHighlights(), 0);
}

TEST_F(InventoryTest, RoomTwentysPliersStayUntilBothUsesAreDone) {
    Room20StandIn room20;
    Inventory::addItem("ItemHook", 0, 0);
    Inventory::addItem("ItemPliersRoom20", 0, 0);
    h.wait(1);
    pressItem(0);
    pressItem(1);
    // This was the first of the two uses: the hook is marked ready while condReady is still false,
    // so the pliers stay. The bent hook goes into slot 0, which the hook left free.
    EXPECT_TRUE(room20.hookReady);
    EXPECT_EQ(held(), (std::vector<std::string>{"ItemHookReady", "ItemPliersRoom20"}));

    panel->clearAll();
    room20.hookReady = false;
    // Now the hook is the last use left, so the pliers are used up along with it. The items are
    // also added and pressed the other way round.
    room20.condReady = true;  // the air conditioner was opened first
    Inventory::addItem("ItemPliersRoom20", 0, 0);
    Inventory::addItem("ItemHook", 0, 0);
    h.wait(1);
    pressItem(0);
    pressItem(1);
    EXPECT_EQ(held(), (std::vector<std::string>{"ItemHookReady"}));

    // The map shows room 20's star map and stays in the inventory, unselected.
    Inventory::addItem("ItemMapRoom20", 0, 0);
    h.wait(1);
    pressItem(1);
    EXPECT_EQ(room20.maps, 1);
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_EQ(held().size(), 2u);
}

TEST_F(InventoryTest, ANewGameStartsWithNothingSelected) {
    Inventory::addItem("ItemRock", 0, 0);
    h.wait(1);
    pressItem(0);
    // The selection is static and would outlive the old game, pointing at an item that is gone, if
    // starting anew did not clear it.
    h.host().gotoGame();
    EXPECT_EQ(Inventory::getSelectedType(), "na");
    EXPECT_TRUE(held().empty());
}

TEST_F(InventoryTest, HelpWaitsForTheOverlayAndOptionsComesToTheFront) {
    auto& intro = *h.host().game->intro;
    // Asks the stage what lies at the button's own origin, which shows that nothing covers it and
    // that the press reaches the button itself and not a part inside it.
    auto* hit = h.stage().pick(museum::part(*panel, "help")->localToGlobal({0, 0}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "help");
    std::size_t m = mark();
    h.click(museum::part(*panel, "help"));
    EXPECT_TRUE(intro.visible());
    EXPECT_EQ(intro.text(), museum::IntroScreen::kHint);
    EXPECT_EQ(startsSince(m).size(), 1u);
    h.click(museum::part(*panel, "help"));  // showing: nothing
    EXPECT_EQ(startsSince(m).size(), 1u);

    auto& options = *h.host().options;
    // Hidden directly, without its closing fade, so that the options button can be pressed at
    // once.
    intro.setVisible(false);
    h.click(museum::part(*panel, "options"));
    EXPECT_TRUE(options.visible());
    // The last child is drawn on top of the others.
    EXPECT_EQ(h.host().childAt(h.host().numChildren() - 1), &options);
}

// Every item picture fits inside its slot's frame with a margin, so that no
// item sticks out over the frame or its neighbours.
TEST_F(InventoryTest, EveryItemPictureFitsInsideItsSlotFrame) {
    // Leaves 76 - 2 * 5 = 66 for a picture's width and for its height.
    constexpr double kFrame = 76, kMargin = 5;
    int checked = 0;
    for (const auto& f : std::filesystem::directory_iterator(RARORU_TEST_DIR "/../assets/art/items")) {
        // The file's name without its ending is the item's type, so a picture for which no item
        // can be added fails as well.
        std::string type = f.path().stem().string();
        if (type == "ClickArea") continue;
        ASSERT_TRUE(Inventory::addItem(type, 900, 300)) << type;
        auto* item = Inventory::objectOfType(type);
        ASSERT_NE(item, nullptr) << type;
        const auto& pic = *static_cast<museum::InventoryItem*>(item)->picture;
        // Measured in the item's own coordinates, so it does not matter that the item is still
        // flying to its slot.
        rt::Rect b = pic.bounds(item);
        EXPECT_LE(b.w, kFrame - 2 * kMargin) << type << " is " << b.w << " wide";
        EXPECT_LE(b.h, kFrame - 2 * kMargin) << type << " is " << b.h << " tall";
        // There are far more pictures than slots, so the panel is emptied each time or addItem
        // would run out of room.
        panel->clearAll();
        ++checked;
    }
    // Guards against a folder that is nearly empty, where the loop would pass with hardly anything
    // checked.
    EXPECT_GT(checked, 40);
}
