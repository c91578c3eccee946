#include "museum/rooms/room12/CloseupRoom12_6.h"

#include "museum/rooms/Room12.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room12::CloseupRoom12_6", CloseupRoom12_6)

CloseupRoom12_6::CloseupRoom12_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom12_6") {
    picture("grille");  // the key is taken between its bars
    onClick("key", [this](rt::Event& e) {
        // The hairpin goes first, so its slot is there for the key.
        if (!use("ItemHairpin", Use::Consume)) return;
        pickUp(*e.currentTarget, "ItemKeyRoom12");
        play("SFXRoom12Safepin");
        room<Room12>().keyFreed();
    });
}

}  // namespace museum
