/*
 * Opens books over a shelf: the four ordinary ones share one picture, generic, while properBook
 * shows geog, whose piece can be picked up. Both opened books start hidden.
 */
#include "museum/rooms/room17/CloseupRoom17_1.h"

#include "museum/SceneParts.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room17::CloseupRoom17_1", CloseupRoom17_1)

CloseupRoom17_1::CloseupRoom17_1(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom17_1") {
    generic = object("generic");
    geog = object("geog");
    // piece is looked up inside geog, so geog has to be fetched first.
    piece = part(*geog->asContainer(), "piece");
    for (const char* name : {"book1", "book2", "book3", "book4"})
        onClick(name, [this](rt::Event&) {
            play("SFXRoom17Book");
            generic->setVisible(true);
        });
    onClick("properBook", [this](rt::Event&) {
        geog->setVisible(true);
        play("SFXRoom17Book");
    });
    onClick(*piece, [this](rt::Event&) { pickUp(*piece, "ItemSeaCutOut"); });
    generic->setVisible(false);
    geog->setVisible(false);
}

}  // namespace museum
