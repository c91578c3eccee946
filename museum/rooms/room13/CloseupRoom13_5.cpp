/*
 * Reads the vent's alpha to tell two clicks apart: at 0 it takes the key and shows the room's
 * shaft, at 1 it ends the room through roomReady().
 */
#include "museum/rooms/room13/CloseupRoom13_5.h"

#include "museum/rooms/Room13.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room13::CloseupRoom13_5", CloseupRoom13_5)

CloseupRoom13_5::CloseupRoom13_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom13_5") {
    auto* vent = object("vent");
    vent->setAlpha(0);  // over the locked grille
    onClick(*vent, [this, vent](rt::Event&) {
        if (vent->alpha() == 0) {
            if (!use("ItemKeyRoom13", Use::Consume, "SFXRoom13Vent")) return;
            vent->setAlpha(1);
            room<Room13>().shaft->setVisible(true);
            return;
        }
        vent->setMouseEnabled(false);
        // Fetched before close(), so no lookup goes through a closed view.
        auto& r = room<Room13>();
        close();
        r.roomReady();
    });
}

}  // namespace museum
