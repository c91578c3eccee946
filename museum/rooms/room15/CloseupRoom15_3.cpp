/*
 * Offers three pickups and a basin whose click goes to fillBucket(). The anvil and the chain also
 * appear in CloseupRoom15_5, so their clicks name that view's object as well as the room's.
 */
#include "museum/rooms/room15/CloseupRoom15_3.h"

#include "museum/rooms/Room15.h"
#include "museum/rooms/room15/CloseupRoom15_5.h"
#include "museum/rooms/room15/Water.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room15::CloseupRoom15_3", CloseupRoom15_3)

CloseupRoom15_3::CloseupRoom15_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom15_3") {
    anvil = object("anvil");
    hammer = object("hammer");
    chain = object("chain");
    water = object("water");

    onClick(*anvil, [this](rt::Event&) {
        // The room and closeup 5 are looked up at the click, so the constructor does not depend on
        // closeup 5.
        auto& r = room<Room15>();
        pickUp(*anvil, "ItemAnvil", {}, {r.closeup<CloseupRoom15_5>(5).anvil, r.anvil});
    });
    onClick(*chain, [this](rt::Event&) {
        auto& r = room<Room15>();
        pickUp(*chain, "ItemChain", {}, {r.closeup<CloseupRoom15_5>(5).chain, r.chain});
    });
    onClick(*hammer, [this](rt::Event&) { pickUp(*hammer, "ItemHammerRoom15", {}, {room<Room15>().hammer}); });
    onClick(*water, [this](rt::Event&) { fillBucket(baseRoom(), *water); });
}

}  // namespace museum
