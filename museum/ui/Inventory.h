#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

class InventoryItem;

// What the inventory needs of room 20 for its map and its pliers (room 20 sets
// _instance while it lives).
class Room20Link {
public:
    virtual ~Room20Link() = default;
    bool hookReady = false;
    bool condReady = false;
    virtual void showMap() = 0;
    static Room20Link* _instance;
};

// The inventory: the panel at the right edge of the play screen with six slots,
// and the static store of items and combination rules that rooms use.
class Inventory : public rt::Container {
public:
    static constexpr int kSlots = 6;
    static constexpr int slotStartX = 160;
    static constexpr int slotStartY = 48;
    static constexpr int slotHeight = 90;
    static constexpr double kFlySeconds = 0.6;

    static Inventory* _instance;
    static std::array<std::shared_ptr<InventoryItem>, kSlots> items;
    static InventoryItem* currentItem;
    static std::map<std::string, std::map<std::string, std::string>> combinations;
    static std::map<std::string, std::string> selfCombines;

    explicit Inventory(rt::Runtime& runtime);
    ~Inventory() override;

    // Adds an item to the first empty slot, flying in from the canvas point (x, y),
    // and plays "Collect". With all six slots taken nothing is added, no sound
    // plays, and false is returned: callers check for room first (Room::pickUp).
    static bool addItem(const std::string& type, int x = 0, int y = 0);
    static std::string getSelectedType();
    static int findFirstFreeSlot();
    static int freeSlotCount();
    static void defineCombination(const std::string& a, const std::string& b, const std::string& result);
    static void defineSelfCombine(const std::string& type, const std::string& result);

    bool hasItem(const std::string& type) const;
    void removeItemOfType(const std::string& type);
    void removeItem(int slot);
    void clearAll();
    void clearBGs();
    // A short shake of the panel: the player is told there is no room for more.
    void refuse();
    // Forgets a press on an item that is still waiting to be told a tap or a hold
    // (the room is left): neither its press rules nor the examine view follow.
    void cancelPress();

    // For the play-script driver and tests.
    static std::vector<std::string> heldTypes();
    static rt::DisplayObject* objectOfType(const std::string& type);

protected:
    void onAddedToStage() override;

private:
    // The pointer went down on an item: its press rules wait for the release
    // (a tap) or give way to the examine view (a hold).
    void itemDown(InventoryItem& item);
    // The pointer went up (or left the stage) while an item press was waiting.
    void pointerUp();
    void itemHeld(InventoryItem& item);
    void itemPressed(InventoryItem& item);
    void combine(InventoryItem& a, InventoryItem& b);
    // Removes every item of a type, except room 20's pliers while their second use is pending.
    void removeUsed(const std::string& type);
    rt::Point canvasPos(const InventoryItem& item) const;
    rt::DisplayObject* highlight(int slot) const;
    void moveSelector(double x, double y);

    rt::Runtime& rt_;
    rt::Subscriptions subs_;
    std::array<rt::Subscription, kSlots> itemSubs_;
    rt::Scope scope_;
    std::weak_ptr<InventoryItem> waiting_;  // the item whose press waits for its release
    double homeX_ = 0;
    bool shaking_ = false;
};

}  // namespace museum
