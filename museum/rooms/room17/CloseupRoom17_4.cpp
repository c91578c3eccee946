/*
 * Flips a globe between two sides and opens it once the cut-out is used on the far one. turn()
 * keeps globusRotated, text and the room's globusRotate in step by toggling all three, so they
 * have to start in matching states.
 */
#include "museum/rooms/room17/CloseupRoom17_4.h"

#include "museum/rooms/Room17.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room17::CloseupRoom17_4", CloseupRoom17_4)

CloseupRoom17_4::CloseupRoom17_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom17_4") {
    globusBtn = object("globusBtn");
    globusRotated = picture("globusRotated");
    globusOpen = picture("globusOpen");
    text = object("text");
    onClick(*globusBtn, [this](rt::Event&) { turn(); });
    onClick(*text, [this](rt::Event&) {
        // While text faces the player, a click without the cut-out just turns the globe back.
        if (globusRotated->visible() || !use("ItemSeaCutOut", Use::Consume, "SFXRoom7Figures")) {
            turn();
            return;
        }
        // Both click targets go at once, so the globe cannot be turned during the delay before it
        // opens.
        text->setVisible(false);
        globusBtn->setVisible(false);
        after(kOpenDelay, [this] {
            globusOpen->setVisible(true);
            auto& room = this->room<Room17>();
            room.globus->setVisible(true);
            // The far view shows the opened globe alone.
            room.globeFar->setVisible(false);
            room.globusRotate->setVisible(false);
        });
    });
    globusOpen->setVisible(false);
    text->setVisible(false);
}

void CloseupRoom17_4::turn() {
    playFrom("SFXRoom17Globe", 0, 1, kTurnLevel);
    globusRotated->setVisible(!globusRotated->visible());
    text->setVisible(!text->visible());
    auto* turned = room<Room17>().globusRotate;
    turned->setVisible(!turned->visible());
}

}  // namespace museum
