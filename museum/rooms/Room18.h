#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 18: the laboratory. Three tubes are mixed on the chemistry bench and
// poured into a pot; baked in the oven, the pot becomes an explosive, but the
// oven blows the wiring first, and the electrical box has to be reconnected
// before the bake finishes. The explosive and its cables go on the door, the
// detonator from the machine is plugged in, and the key fires it.
class Room18 : public RoomClass<Room18> {
public:
    explicit Room18(rt::Runtime& runtime);

    // Back closes the oven's control panel first, when it is open.
    void goBack() override;

    // The room's view of what the closeups change.
    rt::DisplayObject* closeupBtn4 = nullptr;
    rt::DisplayObject* closeupBtn6 = nullptr;
    rt::DisplayObject* wireBtn = nullptr;     // the socket for the detonator
    rt::DisplayObject* controller = nullptr;  // the detonator plugged in
    rt::DisplayObject* doorOpen = nullptr;    // the blown-open door: the way out
    rt::DisplayObject* wire = nullptr;        // the cables on the door
    rt::DisplayObject* explosive = nullptr;   // the explosive on the door
    rt::DisplayObject* machine = nullptr;     // the machine opened
    rt::DisplayObject* machineDetonator = nullptr;  // the detonator inside, until taken
    rt::DisplayObject* drawer = nullptr;      // the bench drawer opened
    rt::DisplayObject* oven = nullptr;        // the oven standing open
    rt::DisplayObject* ovenPotGel = nullptr;  // in it, the gel pot
    rt::DisplayObject* ovenPotMix = nullptr;  // or the full pot, baking into the explosive
    rt::DisplayObject* wires = nullptr;       // the burnt wiring after the oven broke
    rt::DisplayObject* wiresFixed = nullptr;  // the wiring repaired
    rt::DisplayObject* wiresGround = nullptr; // spare cables lying under the box
    rt::DisplayObject* plantWatered = nullptr;

private:
    void init();
};

}  // namespace museum
