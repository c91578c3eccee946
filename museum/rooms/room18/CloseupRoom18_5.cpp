/*
 * Waters the plant once with ItemTubeWater and shows the result in the room too. The picture's
 * alpha is the record: it is tested before use(), so a watered plant does not take another tube.
 */
#include "museum/rooms/room18/CloseupRoom18_5.h"

#include "museum/rooms/Room18.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room18::CloseupRoom18_5", CloseupRoom18_5)

CloseupRoom18_5::CloseupRoom18_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom18_5") {
    auto* water = object("water");
    water->setAlpha(0);  // the watered plant, not yet
    onClick(*water, [this, water](rt::Event&) {
        if (water->alpha() != 0 || !use("ItemTubeWater", Use::Consume, "SFXRoom18Pouring")) return;
        water->setAlpha(1);
        room<Room18>().plantWatered->setVisible(true);
    });
}

}  // namespace museum
