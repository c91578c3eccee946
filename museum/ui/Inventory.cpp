/*
 * Holds the player's items in six slots beside the play screen and turns presses on them into
 * selecting, combining or examining. The items sit in a static store, so rooms can add to it
 * without holding the panel, while the panel object supplies the display, the clock and the
 * subscriptions. A press goes from itemDown to the item's own hold timer; then either itemHeld
 * opens the examine view, or pointerUp finds a tap and passes it to itemPressed. currentItem is a
 * raw pointer to an item the store owns, so code that frees an item must clear it as well.
 */
#include "museum/ui/Inventory.h"

#include <cmath>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/InventoryItem.h"
#include "museum/ui/OptionsMenu.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

namespace museum {

namespace {
// Where the tutorial pointer rests on the security panel's cover in room 1.
constexpr double kCoverX = 418.15, kCoverY = 271.8;
}  // namespace

Room20Link* Room20Link::_instance = nullptr;

Inventory* Inventory::_instance = nullptr;
std::array<std::shared_ptr<InventoryItem>, Inventory::kSlots> Inventory::items;
InventoryItem* Inventory::currentItem = nullptr;
std::map<std::string, std::map<std::string, std::string>> Inventory::combinations;
std::map<std::string, std::string> Inventory::selfCombines;

RT_REGISTER_CLASS("museum.ui.Inventory", Inventory)

Inventory::Inventory(rt::Runtime& runtime) : rt_(runtime) {
    _instance = this;
    rt_.art->populate(*this, "Inventory");
}

Inventory::~Inventory() {
    // A panel built later has already taken over _instance, and the shared items are then its own;
    // the old panel must leave them alone.
    if (_instance == this) {
        _instance = nullptr;
        for (auto& it : items) it.reset();
        currentItem = nullptr;
    }
}

void Inventory::onAddedToStage() {
    subs_ += part(*this, "options")->on(rt::EventType::Click, [](rt::Event&) {
        auto* host = Main::_instance;
        host->options->setVisible(true);
        host->addChild(host->options);
        FXSounds::doPlay("Click");
    });
    subs_ += part(*this, "help")->on(rt::EventType::Click, [](rt::Event&) {
        auto* game = Game::_instance;
        if (!game || !game->intro) return;
        auto& intro = *game->intro;
        // A visible overlay with any alpha left is still on show or fading, so help is not started
        // over it; one at alpha 0 counts as gone.
        if (intro.visible() && intro.alpha() > 0) return;
        intro.showHelp();
        FXSounds::doPlay("Click");
    });
    if (rt_.stage) {
        // Heard on the stage, not on the item, so that a press also ends when the pointer has slid
        // off the item before the release.
        subs_ += rt_.stage->on(rt::EventType::Release, [this](rt::Event&) { pointerUp(); });
        subs_ += rt_.stage->on(rt::EventType::Leave, [this](rt::Event&) { pointerUp(); });
    }
    // The slots start empty here: items put into the store before the panel reaches the stage are
    // dropped from it.
    for (auto& it : items) it.reset();
    currentItem = nullptr;
    auto* bg = part(*this, "bg");
    bg->setMouseEnabled(false);
    bg->setMouseChildren(false);
    clearBGs();
    // The resting place refuse() shakes around. It is read once, so a panel moved later would be
    // brought back here by the next shake.
    homeX_ = x();

    defineCombination("ItemPliers2", "ItemHairpin", "ItemLockpick2");
    // Results can be ingredients again: glue and the tip give ItemScrewdriverTipWithGlue, which
    // with the handle gives ItemScrewdriver. The hook and the tube are built in two steps the same
    // way.
    defineCombination("ItemGlue", "ItemScrewdriverTip", "ItemScrewdriverTipWithGlue");
    defineCombination("ItemScrewdriverTipWithGlue", "ItemScrewdriverHandle", "ItemScrewdriver");
    defineCombination("ItemPliersRoom7", "ItemWoodenPiece", "ItemNeedle");
    defineCombination("ItemRock", "ItemBone", "ItemBoneTool");
    defineCombination("ItemStick", "ItemCloth", "ItemTorch");
    defineCombination("ItemMatchbox", "ItemMatch", "ItemLitMatch");
    defineCombination("ItemRope", "ItemKnife", "ItemFuseRoom14");
    defineCombination("ItemStoolBroken", "ItemChairLeg", "ItemStool");
    defineCombination("ItemHook", "ItemPliersRoom20", "ItemHookReady");
    defineCombination("ItemHookReady", "ItemRopeRoom20", "ItemHookComplete");
    defineCombination("ItemTube", "ItemSulfur", "ItemTubeSulfur");
    defineCombination("ItemTubeSulfur", "ItemFuseRoom20", "ItemTubeSulfurFuse");
    defineSelfCombine("ItemMagazine", "ItemGunpowder");
}

// Stored in both orders, because itemPressed looks up the selected item first and the pressed one
// second, and the player may start with either.
void Inventory::defineCombination(const std::string& a, const std::string& b, const std::string& result) {
    combinations[a][b] = result;
    combinations[b][a] = result;
}

void Inventory::defineSelfCombine(const std::string& type, const std::string& result) { selfCombines[type] = result; }

int Inventory::findFirstFreeSlot() {
    for (int k = 0; k < kSlots; ++k)
        if (!items[k]) return k;
    return -1;
}

int Inventory::freeSlotCount() {
    int n = 0;
    for (auto& it : items)
        if (!it) ++n;
    return n;
}

bool Inventory::addItem(const std::string& type, int x, int y) {
    Inventory* panel = _instance;
    int k = findFirstFreeSlot();
    if (!panel || k < 0) return false;
    FXSounds::doPlay("Collect");
    auto item = std::make_shared<InventoryItem>(panel->rt_, type, k);
    items[k] = item;
    // The point given is on the canvas, but the item is a child of the panel, so the panel's own
    // position is taken off.
    item->setPosition(x - panel->x(), y - panel->y());
    rt::TweenOptions fly;
    fly.ease = rt::Ease::Linear;
    // The target depends on the slot alone: slot 2 lies at x 160 and y 48 + 90 * 2 = 228 within
    // the panel.
    panel->rt_.clock->tween(item, kFlySeconds, {{rt::Prop::X, slotStartX}, {rt::Prop::Y, slotStartY + slotHeight * k}}, fly);
    panel->addChild(item);
    InventoryItem* raw = item.get();
    // Kept per slot so that removeItem can end it together with the item. The handler holds plain
    // pointers and does not keep the item alive.
    panel->itemSubs_[k] = item->on(rt::EventType::Press, [panel, raw](rt::Event&) { panel->itemDown(*raw); });
    return true;
}

std::string Inventory::getSelectedType() { return currentItem ? currentItem->type : "na"; }

bool Inventory::hasItem(const std::string& type) const {
    for (auto& it : items)
        if (it && it->type == type) return true;
    return false;
}

// Clears every slot holding the type, duplicates too. The type comes by reference, so a caller
// must not pass the type string of an item that this may free; itemPressed and combine pass
// copies.
void Inventory::removeItemOfType(const std::string& type) {
    for (int k = kSlots - 1; k >= 0; --k) {
        if (!items[k] || items[k]->type != type) continue;
        if (currentItem == items[k].get()) currentItem = nullptr;
        removeItem(k);
    }
}

void Inventory::removeItem(int k) {
    if (k < 0 || k >= kSlots || !items[k]) return;
    // Keeps the item alive until it has been detached and its slot emptied.
    auto item = items[k];
    if (currentItem == item.get()) currentItem = nullptr;
    // Stops the hold timer, or the examine view could still open for an item already removed.
    item->cancelPress();
    item->removeFromParent();
    items[k].reset();
    itemSubs_[k].reset();
    if (auto* h = highlight(k)) h->setVisible(false);
}

void Inventory::clearAll() {
    for (int k = kSlots - 1; k >= 0; --k) removeItem(k);
    currentItem = nullptr;
}

// Slots count from 0 but the art's names from 1: slot 0 is "bg1", slot 5 is "bg6". Callers check
// the result for null.
rt::DisplayObject* Inventory::highlight(int slot) const {
    return getChildByName("bg" + std::to_string(slot + 1));
}

void Inventory::clearBGs() {
    for (int k = 0; k < kSlots; ++k)
        if (auto* h = highlight(k)) h->setVisible(false);
}

// Undoes the subtraction in addItem, so a new item can start its flight where an old one stood.
// Fractions are cut off because addItem takes whole numbers.
rt::Point Inventory::canvasPos(const InventoryItem& item) const {
    return {std::trunc(x() + item.x()), std::trunc(y() + item.y())};
}

void Inventory::moveSelector(double sx, double sy) {
    if (!Game::_instance || !Game::_instance->intro) return;
    if (auto* sel = Game::_instance->intro->selector()) sel->setPosition(sx, sy);
}

void Inventory::itemDown(InventoryItem& item) {
    // At most one press waits at a time; a new one replaces the last.
    cancelPress();
    auto held = items[item.slot];
    if (held.get() != &item) return;
    waiting_ = held;
    // The captured reference stays good for as long as the call can run, since an item cancels its
    // hold call when it is destroyed.
    item.beginPress(scope_.guard(), [this, &item] { itemHeld(item); });
}

void Inventory::pointerUp() {
    auto item = waiting_.lock();
    waiting_.reset();
    // The item may have left its slot while the pointer was down; then the release means nothing.
    if (!item || items[item->slot] != item) return;
    if (item->endPress()) itemPressed(*item);
}

void Inventory::itemHeld(InventoryItem& item) {
    // With nothing left waiting, the release after a hold cannot be taken for a tap.
    waiting_.reset();
    if (Game::_instance) Game::_instance->examineItem(item.type);
}

void Inventory::cancelPress() {
    if (auto item = waiting_.lock()) item->cancelPress();
    waiting_.reset();
}

// The rules of a tap, in order: a second tap deselects; a pair with a rule combines; otherwise the
// item is selected, and some types then act at once and drop the selection again.
void Inventory::itemPressed(InventoryItem& pressed) {
    auto keep = items[pressed.slot];  // the item may leave its slot below
    clearBGs();
    FXSounds::doPlay("Click", 0, 0, 0.5);
    rt::DisplayObject* sel = Game::_instance && Game::_instance->intro ? Game::_instance->intro->selector() : nullptr;

    if (currentItem == &pressed) {
        currentItem = nullptr;
        // Putting the screwdriver down sends the tutorial pointer from the cover back to slot 0.
        // The exact comparison relies on moveSelector having set this same constant.
        if (pressed.type == "ItemScrewdriver" && sel && sel->x() == kCoverX && items[0])
            moveSelector(x() + items[0]->x(), y() + items[0]->y());
        return;
    }
    if (currentItem) {
        auto row = combinations.find(currentItem->type);
        if (row != combinations.end() && row->second.count(pressed.type)) {
            combine(*currentItem, pressed);
            // Needed even after the removals: room 20's pliers may stay in their slot and would
            // otherwise remain selected.
            currentItem = nullptr;
            return;
        }
    }
    if (auto* h = highlight(pressed.slot)) h->setVisible(true);
    currentItem = &pressed;

    auto self = selfCombines.find(pressed.type);
    if (self != selfCombines.end()) {
        // Place and type are copied before the removal, which also frees a slot, so addItem has
        // room even if the inventory was full.
        rt::Point at = canvasPos(pressed);
        std::string type = pressed.type;
        clearBGs();
        removeItemOfType(type);
        addItem(self->second, static_cast<int>(at.x), static_cast<int>(at.y));
        currentItem = nullptr;
    }
    // The map works like a button: it opens and never stays selected.
    if (currentItem && currentItem->type == "ItemMapRoom20") {
        if (Room20Link::_instance) Room20Link::_instance->showMap();
        clearBGs();
        currentItem = nullptr;
    }
    if (currentItem && currentItem->type == "ItemScrewdriver" && sel && items[0] && sel->x() == x() + items[0]->x())
        moveSelector(kCoverX, kCoverY);
}

void Inventory::removeUsed(const std::string& type) {
    if (type == "ItemPliersRoom20") {
        // The pliers have two uses in room 20; they go once both are done.
        if (Room20Link::_instance) {
            // Set even when the pliers are kept, as it records that their use on the hook is done.
            // They go now only if condReady is set too.
            Room20Link::_instance->hookReady = true;
            if (!Room20Link::_instance->condReady) return;
        }
    }
    removeItemOfType(type);
}

void Inventory::combine(InventoryItem& a, InventoryItem& b) {
    std::string result = combinations[a.type][b.type];
    rt::Point at = canvasPos(b);
    std::string ta = a.type, tb = b.type;  // a and b may be freed by the removals
    removeUsed(ta);
    removeUsed(tb);
    // Added last: at least one ingredient has left its slot by now, so a full inventory can still
    // take the result.
    addItem(result, static_cast<int>(at.x), static_cast<int>(at.y));
}

void Inventory::refuse() {
    // A second shake during the first would set two series of tweens against each other on x.
    if (shaking_) return;
    shaking_ = true;
    // A few quick steps left and right, then home again.
    const double offsets[] = {-9, 8, -6, 4, 0};
    const double step = 0.05;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    for (int i = 0; i < 5; ++i) {
        rt::TweenOptions o;
        o.ease = rt::Ease::Linear;
        // Each step starts as the one before it ends, at 0, 0.05, 0.1, 0.15 and 0.2 seconds; the
        // last has offset 0, which brings the panel home, and reopens refuse().
        o.delay = i * step;
        o.guard = scope_.guard();
        if (i == 4) o.onComplete = [this] { shaking_ = false; };
        rt_.clock->tween(self, step, {{rt::Prop::X, homeX_ + offsets[i]}}, o);
    }
}

std::vector<std::string> Inventory::heldTypes() {
    std::vector<std::string> out;
    for (auto& it : items)
        if (it) out.push_back(it->type);
    return out;
}

rt::DisplayObject* Inventory::objectOfType(const std::string& type) {
    for (auto& it : items)
        if (it && it->type == type) return it.get();
    return nullptr;
}

}  // namespace museum
