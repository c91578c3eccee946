/*
 * Hands over the screwdriver and, while there is an intro overlay, counts the pick-up there as an
 * action done.
 */
#include "museum/rooms/room1/CloseupRoom1_5.h"

#include "museum/rooms/Room1.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_5", CloseupRoom1_5)

CloseupRoom1_5::CloseupRoom1_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_5") {
    onPress("screwdriver", [this](rt::Event& e) {
        // A failed pick-up must not move the intro on.
        if (!pickUp(*e.currentTarget, "ItemScrewdriver")) return;
        if (auto* overlay = Room1::intro()) {
            overlay->selector()->setVisible(false);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    });
}

}  // namespace museum
