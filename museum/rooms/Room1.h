#pragma once
#include "museum/Room.h"
#include "runtime/display/Clip.h"

namespace museum {

class IntroScreen;

// Room 1: the guided tutorial. The narrator leads the player to the statue's
// screwdriver and the security panel; then four notes give the panel's switch
// code, the pliers cut its wire, and the door behind the wall opens.
class Room1 : public Room {
public:
    static Room1* _instance;
    explicit Room1(rt::Runtime& runtime);
    ~Room1() override;

    void goBack() override;

    // The room's view of objects taken in closeups.
    rt::DisplayObject* note3 = nullptr;
    rt::DisplayObject* note4 = nullptr;
    rt::DisplayObject* pliers = nullptr;

    // The game's narrator overlay (nullptr outside a game).
    static IntroScreen* intro();

protected:
    void itemClicked(rt::Event& e) override;

private:
    void init();
    rt::Clip* background_ = nullptr;
    rt::DisplayObject* door_ = nullptr;
};

}  // namespace museum
