/*
 * Carries the fire from the brazier to the two sconces in the room view. lightFire shows the
 * brazier, a press there trades the torch for a lit one, and pressFlame lights each sconce until
 * both burn and closeup_btn_5 is uncovered. Progress is kept in the visibility and alpha of the
 * scene objects themselves.
 */
#include "museum/rooms/Room10.h"

#include "museum/SceneParts.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.Room10", Room10)

Room10::Room10(rt::Runtime& runtime) : RoomClass(runtime) {
    claim(this);
    roomId = 10;
    numCloseups = 5;
    rt_.art->populate(*this, "Room10");
    declare({"ItemGem", "ItemBone", "ItemStick", "ItemRock", "ItemTool", "ItemCloth", "ItemBoneTool", "ItemTorch",
             "ItemTorchFlame"},
            {"SFXRoom10Fire", "SFXRoom10Stone", "SFXRoom10Runes", "SFXRoom9Wires", "SFXRoom10Vent"});
    init();
}

void Room10::init() {
    Room::init();
    closeupBtn5_ = part(*this, "closeup_btn_5");
    fire_ = part(*this, "fire");
    flame1_ = part(*this, "flame1");
    flame2_ = part(*this, "flame2");
    hider_ = picture(*this, "hider");
    auto* cloth = picture(*this, "cloth");
    auto* clothBtn = part(*this, "cloth_btn");
    part(*this, "ropes");

    onPress(*clothBtn, [this, cloth, clothBtn](rt::Event&) { pickUpNear(*clothBtn, "ItemCloth", *cloth, {}, {cloth}); });
    onPress(*fire_, [this](rt::Event&) {
        // The torch leaves its slot before the lit one comes, so a full inventory is no obstacle.
        if (!use("ItemTorch", Use::Consume)) return;
        // The lit torch starts from the fire's origin in stage coordinates, cut to whole numbers:
        // 312.7 becomes 312.
        rt::Point at = fire_->localToGlobal({0, 0});
        Inventory::addItem("ItemTorchFlame", static_cast<int>(at.x), static_cast<int>(at.y));
        play("SFXRoom10Fire");
    });
    onPress(*flame1_, [this](rt::Event&) { pressFlame(*flame1_, *flame2_); });
    onPress(*flame2_, [this](rt::Event&) { pressFlame(*flame2_, *flame1_); });

    picture(*this, "gem_socketed")->setVisible(false);
    closeupBtn5_->setVisible(false);
    fire_->setVisible(false);
    // Unlit flames are hidden by alpha, not visibility, because the player must be able to press
    // them before they are seen.
    flame1_->setAlpha(0);
    flame2_->setAlpha(0);
    setAlpha(0);
    showMe();
}

// Alpha 0 means unlit. The torch is only checked on the first sconce and removed after the second,
// as one torch has to light both. Either order works: with flame2 first, flame1 still has alpha 0
// and the method returns; pressing flame1 then finds its partner at 1 and goes on.
void Room10::pressFlame(rt::DisplayObject& flame, rt::DisplayObject& partner) {
    if (flame.alpha() != 0 || !selected("ItemTorchFlame")) return;
    flame.setAlpha(1);
    play("SFXRoom10Fire");
    if (partner.alpha() != 1) return;
    hider_->setVisible(false);
    removeItem("ItemTorchFlame");
    closeupBtn5_->setVisible(true);
}

void Room10::lightFire() {
    play("SFXRoom10Fire");
    fire_->setVisible(true);
}

void Room10::showGemPlaced(bool on) { picture(*this, "gem_socketed")->setVisible(on); }

void Room10::hidePicture(const std::string& name) { picture(*this, name)->setVisible(false); }

}  // namespace museum
