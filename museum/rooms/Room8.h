#pragma once
#include "museum/RoomClass.h"

namespace museum {

class IntroScreen;

// Room 8: the television lounge. The chair is carried under the high shelf to
// reach the door handle lying up there; the symbol box holds the locker key;
// the locker holds the key card; handle and card open the door. The television
// only plays with its test bars. The narrator cheers the player on at every
// entry.
class Room8 : public RoomClass<Room8> {
public:
    static constexpr double kPraiseDelay = 0.2;
    static constexpr double kShelfClickLevel = 0.5;

    explicit Room8(rt::Runtime& runtime);

    void goBack() override;

    // Whether the chair stands under the high shelf.
    bool chairSetDown() const;

    // The room's view of what the closeups change.
    rt::DisplayObject* handle = nullptr;         // the handle lying on the high shelf
    rt::DisplayObject* handlePlaced = nullptr;   // the handle fitted on the door
    rt::DisplayObject* cardPlaced = nullptr;     // the key card in the door's slot
    rt::DisplayObject* lockerOpened = nullptr;   // the locker standing open
    rt::DisplayObject* cardInLocker = nullptr;   // the card seen inside the open locker
    rt::DisplayObject* boxOpened = nullptr;      // the symbol box with its lid up
    rt::DisplayObject* doorOpen = nullptr;       // the open door: the way out

    // The game's narrator overlay (nullptr outside a game).
    static IntroScreen* intro();

private:
    void init();
    void pressChairPlace();
    void pressShelf();

    rt::DisplayObject* chair_ = nullptr;
    rt::DisplayObject* chairMoved_ = nullptr;
};

}  // namespace museum
