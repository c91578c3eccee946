#pragma once
#include "museum/RoomClass.h"

namespace rt {
class Clip;
}

namespace museum {

class IntroScreen;

// Room 1: the guided tutorial. The narrator leads the player to the statue's
// screwdriver and the security panel; then four notes give the panel's switch
// code, the pliers cut its wire, and the door behind the wall opens.
class Room1 : public RoomClass<Room1> {
public:
    explicit Room1(rt::Runtime& runtime);

    void goBack() override;

    // The room's view of objects taken in closeups.
    rt::DisplayObject* note3 = nullptr;
    rt::DisplayObject* note4 = nullptr;
    rt::DisplayObject* pliers = nullptr;
    rt::DisplayObject* panelOpen = nullptr;  // the panel without its cover

    // The game's narrator overlay (nullptr outside a game).
    static IntroScreen* intro();

protected:
    // During the tutorial only the step the narrator asks for counts.
    bool acceptsPress(const rt::DisplayObject& pressed) const override;

private:
    void init();
    rt::Clip* background_ = nullptr;
    rt::DisplayObject* door_ = nullptr;
};

}  // namespace museum
