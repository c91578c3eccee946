#include "museum/rooms/room1/CloseupRoom1_5.h"

#include "museum/rooms/Room1.h"
#include "museum/ui/IntroScreen.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room1::CloseupRoom1_5", CloseupRoom1_5)

CloseupRoom1_5::CloseupRoom1_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom1_5") {
    onPress("screwdriver", [](rt::Event& e) {
        auto* o = e.currentTarget;
        if (!Room1::_instance->pickUp(*o, "ItemScrewdriver", static_cast<int>(o->x()), static_cast<int>(o->y())))
            return;
        if (auto* overlay = Room1::intro()) {
            overlay->selector()->setVisible(false);
            overlay->actionsDone++;
            overlay->onClick2();
        }
    });
}

}  // namespace museum
