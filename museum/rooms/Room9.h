#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 9: the door is blocked by bars that a keypad lowers. The keypad needs
// power and a card: the fuse box is prised open with the pry bar, a fuse is
// set and its broken wires are taped; the card lies behind the painting; the
// code 832579 is written on the wall behind it. Then the bars go, the door is
// pressed open and pressed again to leave.
class Room9 : public RoomClass<Room9> {
public:
    explicit Room9(rt::Runtime& runtime);

    // Set by the fuse box closeup, read by the keypad.
    bool fusePlaced = false;
    bool wiresPlaced = false;
    bool powered() const { return fusePlaced && wiresPlaced; }
    // The fuse box changed: the keypad's lamps follow it.
    void powerChanged();

    // The room's view of what the closeups change.
    rt::DisplayObject* closeupBtn1 = nullptr;  // the fuse lying on the crate
    rt::DisplayObject* closeupBtn4 = nullptr;  // the opened fuse box
    rt::DisplayObject* painting = nullptr;     // the painting tilted aside
    rt::DisplayObject* paintingHung = nullptr; // the painting in its place
    rt::DisplayObject* bars = nullptr;
    rt::DisplayObject* tapeFar = nullptr;      // the roll of tape on the shelf
    rt::DisplayObject* boxFuse = nullptr;      // the set fuse in the open box
    rt::DisplayObject* boxTape = nullptr;      // the taped wires in the open box
    rt::DisplayObject* keypadCard = nullptr;   // the card in the reader
    rt::DisplayObject* keypadPower = nullptr;  // the keypad's lamp once it has power
    rt::DisplayObject* keypadOk = nullptr;     // the keypad's green lamp once the code is in

private:
    void init();

    rt::DisplayObject* prybar_ = nullptr;
    rt::DisplayObject* doorShut_ = nullptr;  // "door_open": the shut door, pressed to open it
    rt::DisplayObject* doorOpen_ = nullptr;  // the open door: the way out
};

}  // namespace museum
