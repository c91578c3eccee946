/*
 * Keeps the lever's state in the visibility of leverA, leverB and chain, and switches the room's
 * copies alongside. A click pulls the lever down, after which the chain can be hung on it or taken
 * off again. The grate is not touched by these clicks; onBack() settles it from what is visible at
 * that moment.
 */
#include "museum/rooms/room15/CloseupRoom15_1.h"

#include "museum/rooms/Room15.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room15::CloseupRoom15_1", CloseupRoom15_1)

CloseupRoom15_1::CloseupRoom15_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom15_1") {
    leverA = object("leverA");
    leverB = object("leverB");
    chain = object("chain");
    chain->setVisible(false);
    leverB->setVisible(false);

    onClick(*leverA, [this](rt::Event&) {
        auto& r = room<Room15>();
        for (auto* o : {leverA, r.leverA}) o->setVisible(false);
        for (auto* o : {leverB, r.leverB}) o->setVisible(true);
        play("SFXRoom15Lever");
    });
    onClick(*leverB, [this](rt::Event&) {
        if (chain->visible() || !use("ItemChain", Use::Consume, "SFXRoom15Chain")) return;
        Room15::bringBack(*chain);
        room<Room15>().leverChain->setVisible(true);
        play("SFXRoom3Vent");
    });
    onClick(*chain, [this](rt::Event&) {
        // The room's chain is hidden only if the pickup succeeds, so the two stay alike.
        if (pickUp(*chain, "ItemChain")) room<Room15>().leverChain->setVisible(false);
    });
}

void CloseupRoom15_1::onBack() {
    auto& r = room<Room15>();
    if (leverB->visible() && !chain->visible()) {
        r.grate->setVisible(true);
        for (auto* o : {leverA, r.leverA}) o->setVisible(true);
        for (auto* o : {leverB, r.leverB}) o->setVisible(false);
        play("SFXRoom15Lever");
    } else if (chain->visible()) {
        r.grate->setVisible(false);
    }
}

}  // namespace museum
