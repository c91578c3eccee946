#pragma once
#include <string>

#include "museum/RoomClass.h"

namespace museum {

// Room 14: the armoury. The grenade breaks the rack's glass on a knife and a
// magazine; the knife cuts the rope into a fuse and the magazine gives up its
// gunpowder. The old cannon loses a wheel at the first touch and stands again
// on the stool; loaded with the ball and the powder through its breech, its
// fuse lit with a match struck on the matchbox, it blasts the heavy door open.
class Room14 : public RoomClass<Room14> {
public:
    explicit Room14(rt::Runtime& runtime);

    // Takes one half of the match and matchbox pair from a closeup: with the
    // other half already held the two make a lit match at once, so only one
    // of them ever enters the inventory.
    void takeMatchPart(rt::DisplayObject& obj, const std::string& type, const std::string& other);
    // The cannon fired: the door is blasted open.
    void blastDoor();

    // The room's far views of what the closeups take.
    rt::DisplayObject* cannonBall = nullptr;   // on the shelf (closeup 2)
    rt::DisplayObject* accessories = nullptr;  // the open crate with the grenade (closeup 4)
    rt::DisplayObject* knife = nullptr;        // in the broken rack (closeup 3)
    rt::DisplayObject* magazine = nullptr;
    rt::DisplayObject* door = nullptr;
    rt::DisplayObject* doorDamaged = nullptr;

    // The middle of an object's drawing on the canvas: where its item flies from.
    static rt::Point centre(const rt::DisplayObject& obj);

private:
    void init();
    void pressCannon();
};

}  // namespace museum
