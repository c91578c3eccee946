/*
 * Runs a lock in two stages: the lockpick removes the lid, then the three switches are stepped
 * until they show the code. Solving sets done, which stops further presses while the view waits to
 * close itself.
 */
#include "museum/rooms/room2/CloseupRoom2_4.h"

#include "museum/SceneParts.h"
#include "museum/rooms/Room2.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room2::CloseupRoom2_4", CloseupRoom2_4)

CloseupRoom2_4::CloseupRoom2_4(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom2_4") {
    for (int i = 0; i < kSwitches; ++i) {
        rt::Clip* sw = part<rt::Clip>(*this, "switch" + std::to_string(i + 1));
        // Clips are named from 1 but the tables count from 0: switch1 starts at 1 and must reach
        // 4, while switch2 already starts on its 2.
        switches_.add(*sw, kStart[i], kCode[i]);
        onPress(*sw, [this, sw](rt::Event&) { pressSwitch(*sw); });
    }
    lid_ = object("lid");
    unlocked_ = picture("box_unlocked");
    // The lockpick opens the lock and stays in the inventory.
    onPress(*lid_, [this](rt::Event&) {
        if (!use("ItemLockpick", Use::Keep, "SFXRoom2Lock")) return wiggle(*lid_);
        takeAway(*lid_);
        room<Room2>().strongboxOpen->setVisible(true);
    });
}

void CloseupRoom2_4::pressSwitch(rt::Clip& sw) {
    if (done) return;
    play("Toggle");
    if (switches_.step(sw)) solved();
}

void CloseupRoom2_4::solved() {
    done = true;
    unlocked_->setVisible(true);  // the lamps turn green while the box is still seen
    // The delay leaves the box on view for kCloseSeconds; presses in that time stop at the done
    // test.
    after(kCloseSeconds, [this] {
        play("OpenDoor");
        close();
    });
}

}  // namespace museum
