#pragma once
#include <string>

#include "museum/RoomClass.h"

namespace museum {

// Room 10: a stone chamber. The rune wall plays a memory game once the gem sits
// in its socket; winning it lights the fire in the brazier. A torch made of a
// stick and a cloth is lit there and carried to the two wall sconces; with both
// burning the dark alcove shows a vent behind a leather cover. The cutting tool
// takes the leather off, the bone tool breaks the vent, and the little door
// behind it is the way out.
class Room10 : public RoomClass<Room10> {
public:
    explicit Room10(rt::Runtime& runtime);

    // The rune game was won: the fire burns in the brazier.
    void lightFire();
    // Far views of what the closeups take or remove.
    void hidePicture(const std::string& name);
    // The gem seen in the rune wall's socket.
    void showGemPlaced(bool on);

private:
    void init();
    void pressFlame(rt::DisplayObject& flame, rt::DisplayObject& partner);

    rt::DisplayObject* fire_ = nullptr;
    rt::DisplayObject* flame1_ = nullptr;
    rt::DisplayObject* flame2_ = nullptr;
    rt::DisplayObject* hider_ = nullptr;
    rt::DisplayObject* closeupBtn5_ = nullptr;
};

}  // namespace museum
