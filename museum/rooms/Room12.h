#pragma once
#include <array>

#include "museum/RoomClass.h"

namespace museum {

// Room 12: the carpet salon. A hairpin fishes the hatch key out from under the
// floor grille, the key opens the ceiling hatch, and the painting kept up there
// hangs over the side table, where it shows how the marker is used: traced
// round its outline, the big painting on the wall comes away from the safe
// behind it. The code under the carpet opens the safe, and the diamond in it
// cuts the glass door.
class Room12 : public RoomClass<Room12> {
public:
    explicit Room12(rt::Runtime& runtime);

    // The closeups' work, seen in the room view.
    void hatchOpened();
    void paintingHung();
    // Stroke k (0..6) of the marker shows on the room's view of the big painting.
    void strokeTraced(int k);
    void carpetLifted();
    void keyFreed();
    void paintingFell();
    void safeOpened();
    void diamondTaken();

    // Far views of what lies in the closeups (pictures: they take no presses).
    rt::DisplayObject* marker = nullptr;       // on the side table
    rt::DisplayObject* pin = nullptr;          // on the display cushion
    rt::DisplayObject* table = nullptr;        // the bare patch over the side table
    rt::DisplayObject* hung = nullptr;         // the painting hung there
    rt::DisplayObject* ceilingDoor = nullptr;  // the opened ceiling hatch
    rt::DisplayObject* carpet = nullptr;       // the turned-back carpet corner
    rt::DisplayObject* note = nullptr;         // the note under it
    rt::DisplayObject* key = nullptr;          // the key under the floor grille
    rt::DisplayObject* wallPainting = nullptr; // the big painting over the safe
    rt::DisplayObject* fallen = nullptr;       // the big painting, fallen
    rt::DisplayObject* safe = nullptr;         // the safe's shut door
    rt::DisplayObject* safeOpen = nullptr;     // the open safe
    rt::DisplayObject* diamond = nullptr;      // the diamond in it
    std::array<rt::DisplayObject*, 7> strokes{};  // the marker's strokes on the big painting

private:
    void init();

    rt::DisplayObject* doorBtn_ = nullptr;
    rt::DisplayObject* doorOpen_ = nullptr;
};

}  // namespace museum
