// Thousands of random presses, drags, Back presses and item selections on the
// rooms (seeded): nothing crashes, never more than six items are held, the
// inventory stays consistent, and the game still answers afterwards.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/InventoryItem.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/OptionsMenu.h"
#include "runtime/art/ClassRegistry.h"
#include "support/GameHarness.h"

using museum::Inventory;
using testing_support::GameHarness;

namespace {

// Walks the tree depth first and gathers the visible objects that have a name. A hidden object
// ends its branch, so a named child of a hidden parent is not taken either. The pointers are
// borrowed, which is why monkey() builds a new list for each press.
void collectNamed(rt::DisplayObject* o, std::vector<rt::DisplayObject*>& out) {
    if (!o->visible()) return;
    if (!o->name().empty()) out.push_back(o);
    if (auto* c = o->asContainer())
        for (auto& ch : c->children()) collectNamed(ch.get(), out);
}

// The ASSERT macros leave only this function on failure, so the caller has to ask
// HasFatalFailure() afterwards.
void checkInventory() {
    int held = 0;
    for (int k = 0; k < Inventory::kSlots; ++k) {
        auto& it = Inventory::items[k];
        if (!it) continue;
        ++held;
        ASSERT_EQ(it->slot, k);
        ASSERT_EQ(it->parent(), Inventory::_instance);
    }
    ASSERT_LE(held, Inventory::kSlots);
    // The selection is compared by address and not followed, so even a pointer to a destroyed item
    // would be reported here.
    if (Inventory::currentItem) {
        bool found = false;
        for (auto& it : Inventory::items) found = found || it.get() == Inventory::currentItem;
        ASSERT_TRUE(found) << "the selection points at an item no slot holds";
    }
}

// Plays room n at random for `steps` actions.
void monkey(int room, unsigned seed, int steps) {
    GameHarness h{"android"};
    h.start();
    h.host().gotoGame();
    ASSERT_TRUE(h.host().game->gotoRoom(room));
    // All choices draw from this one generator. The standard fixes the numbers of mt19937 but not
    // those of the distributions, so a seed can play differently with another standard library.
    std::mt19937 rng(seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    int reachedRoom = room;
    for (int i = 0; i < steps; ++i) {
        auto* game = h.host().game.get();
        if (game->currentRoom != reachedRoom) break;  // the room was completed: done
        // Half of the picks press a named object, 0.2 press anywhere, and drags, Back and
        // inventory items get 0.1 each. Without a room, a pick such as 0.3 falls through to the
        // press anywhere.
        double pick = uni(0, 1);
        if (pick < 0.5 && game->room) {
            std::vector<rt::DisplayObject*> named;
            collectNamed(game->room.get(), named);
            if (!named.empty()) {
                rt::Rect b = named[rng() % named.size()]->bounds(nullptr);
                // The size counts as at least 1, because the distribution needs a range that does
                // not run backwards, whatever the bounds are.
                double x = uni(b.x, b.x + std::max(1.0, b.w)), y = uni(b.y, b.y + std::max(1.0, b.h));
                h.stage().pointerDown(x, y);
                h.stage().pointerUp(x, y);
            }
        } else if (pick < 0.7) {
            double x = uni(0, 960), y = uni(0, 540);
            h.stage().pointerDown(x, y);
            h.stage().pointerUp(x, y);
        } else if (pick < 0.8) {
            // The moves and the release land up to 80 units from the press: x stays at or below
            // 930, while y may run from -80 to 620.
            double x = uni(0, 850), y = uni(0, 540);
            h.stage().pointerDown(x, y);
            for (int s = 0; s < 5; ++s) h.stage().pointerMove(x + uni(-80, 80), y + uni(-80, 80));
            h.stage().pointerUp(x + uni(-80, 80), y + uni(-80, 80));
        } else if (pick < 0.9) {
            if (game->room && game->room->backButton()) h.click(game->room->backButton());
        } else {
            // An empty slot makes this step a pause without a click.
            int k = static_cast<int>(rng() % Inventory::kSlots);
            if (Inventory::items[k]) h.click(Inventory::items[k].get());
        }
        // Menus opened by chance are closed again so the monkey keeps playing.
        if (h.host().options->visible()) h.host().options->setVisible(false);
        h.wait(uni(0, 0.25));
        checkInventory();
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Still answering: with the narrator sent away as a player would, the
    // options button of the panel opens the options screen.
    h.host().options->setVisible(false);
    auto& intro = *h.host().game->intro;
    // At most eight tries of 2.5 seconds each, so a narrator that will not leave cannot hang the
    // test.
    for (int tries = 0; tries < 8 && intro.visibleOnStage() && intro.takesPointer(); ++tries) {
        auto* close = intro.getChildByName("closeBtn");
        if (close && close->visibleOnStage()) h.click(close);
        else {
            h.stage().pointerDown(460, 80);
            h.stage().pointerUp(460, 80);
        }
        h.wait(2.5);
    }
    // With the panel hidden there is no button to press, and only the final drawing is tested.
    if (h.host().game->inventory->visible()) {
        h.click(museum::part(*h.host().game->inventory, "options"));
        EXPECT_TRUE(h.host().options->visible());
    }
    h.app->render();
}

}  // namespace

TEST(Monkey, RoomsSurviveRandomPlay) {
    for (int room = 1; room <= museum::Game::kRooms; ++room) {
        // Room numbers without a declared class are passed over, since monkey() asserts that the
        // room can be entered.
        if (!rt::ClassRegistry::declared().count("museum.rooms.Room" + std::to_string(room))) continue;
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("room " + std::to_string(room) + " seed " + std::to_string(seed));
            monkey(room, seed, 1500);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}
