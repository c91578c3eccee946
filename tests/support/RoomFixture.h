#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "support/GameHarness.h"

namespace testing_support {

// One room of a game, entered as from the chapter carousel with the record at
// the room before it, and what a player does there: open closeups, go back,
// select items, tap objects, and the sounds heard since a mark.
template <class R>
class RoomFixture : public ::testing::Test {
protected:
    // Starts the game and enters room n; `room` is the room's live instance.
    void enter(int n, const std::string& platform = "auto") {
        h.options.platform = platform;
        h.saveRecord(R"({"saved":true,"curChapter":)" + std::to_string(n - 1) + R"(,"music":1,"effects":1})");
        h.start();
        h.host().gotoGame();
        ASSERT_TRUE(h.host().game->gotoRoom(n));
        h.wait(1);  // the zoom-in
        room = R::_instance;
        ASSERT_NE(room, nullptr);
    }

    museum::Game& game() const { return *h.host().game; }
    museum::IntroScreen* intro() const { return h.host().game->intro.get(); }
    rt::DisplayObject* inRoom(const std::string& name) const { return museum::part(*room, name); }
    museum::Closeup& closeup(int k) const { return *room->closeups.at(k - 1); }
    template <class T = rt::DisplayObject> T* in(int k, const std::string& name) const {
        return museum::part<T>(closeup(k), name);
    }
    bool isOpen(int k) const { return closeup(k).parent() == room; }

    // Presses and releases on the middle of an object's hit area (its drawing's
    // box if it has none), through the stage's hit testing.
    void tap(const rt::DisplayObject* o) const {
        ASSERT_NE(o, nullptr);
        rt::Point p;
        if (o->hitArea()) {
            const rt::Rect& r = *o->hitArea();
            p = o->localToGlobal({r.x + r.w / 2, r.y + r.h / 2});
        } else {
            rt::Rect b = o->bounds(nullptr);
            p = {b.x + b.w / 2, b.y + b.h / 2};
        }
        tapAt(p.x, p.y);
    }
    void tapAt(double x, double y) const {
        h.stage().pointerDown(x, y);
        h.stage().pointerUp(x, y);
    }
    void open(int k) {
        tap(inRoom("closeup_btn_" + std::to_string(k)));
        ASSERT_TRUE(isOpen(k)) << "closeup " << k << " did not open";
    }
    void back() {
        ASSERT_NE(room->backButton(), nullptr);
        tap(room->backButton());
    }

    // Puts an item in the inventory as if it had been found, and lets it land.
    void give(const std::string& type) {
        ASSERT_TRUE(museum::Inventory::addItem(type, 400, 300));
        h.wait(0.7);
    }
    // Selects the held item of that type, unless it is selected already.
    void select(const std::string& type) {
        if (museum::Inventory::getSelectedType() == type) return;
        auto* item = museum::Inventory::objectOfType(type);
        ASSERT_NE(item, nullptr) << type;
        tap(item);
        ASSERT_EQ(museum::Inventory::getSelectedType(), type);
    }
    static int count(const std::string& type) {
        auto held = museum::Inventory::heldTypes();
        return static_cast<int>(std::count(held.begin(), held.end(), type));
    }
    // Where a just-added item starts its flight, on the canvas.
    static rt::Point flightStart(const std::string& type) {
        auto* item = museum::Inventory::objectOfType(type);
        EXPECT_NE(item, nullptr) << type;
        return item ? item->localToGlobal({0, 0}) : rt::Point{};
    }

    // Sounds: a mark, then what started (buttons' "Click" left out) or stopped since.
    std::size_t mark() const { return h.sound().events().size(); }
    std::vector<std::string> startsSince(std::size_t m) const {
        std::vector<std::string> out;
        auto& ev = h.sound().events();
        for (std::size_t i = m; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Start && ev[i].name != "Click") out.push_back(ev[i].name);
        return out;
    }
    int started(std::size_t m, const std::string& name) const {
        auto s = startsSince(m);
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
    bool stoppedSince(std::size_t m, const std::string& name) const {
        auto& ev = h.sound().events();
        for (std::size_t i = m; i < ev.size(); ++i)
            if (ev[i].kind == rt::SoundEvent::Kind::Stop && ev[i].name == name) return true;
        return false;
    }

    GameHarness h;
    R* room = nullptr;
};

}  // namespace testing_support
