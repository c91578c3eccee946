#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 16: the sculpture hall. Two brick layers hide the statue's base; the pry
// bar from the niche pushes the statue aside onto a painting and a wall panel.
// The panel opens on a sliding-block board whose dynamite block, slid out,
// leaves a stone key for the right door wing's trigger; the left wing opens to
// the six-piece picture in the wall, put in order and finished with the plate.
class Room16 : public RoomClass<Room16> {
public:
    explicit Room16(rt::Runtime& runtime);

    // The room's view of what the closeups change.
    rt::DisplayObject* closeupBtn3 = nullptr;
    rt::DisplayObject* closeupBtn5 = nullptr;
    rt::DisplayObject* bricksA = nullptr;
    rt::DisplayObject* bricksB = nullptr;
    rt::DisplayObject* statueBtn = nullptr;
    rt::DisplayObject* statue = nullptr;       // the statue pushed aside
    rt::DisplayObject* painting = nullptr;     // uncovered by the statue
    rt::DisplayObject* puzzleOpen = nullptr;   // the opened wall panel
    rt::DisplayObject* pictureDone = nullptr;  // the picture in the wall, whole again
    rt::DisplayObject* puzzlePiece = nullptr;  // the plate in the niche
    rt::DisplayObject* prybar = nullptr;       // the pry bar in the niche
    rt::DisplayObject* key = nullptr;          // the stone key, once the board is solved
    rt::DisplayObject* triggerA = nullptr;
    rt::DisplayObject* triggerB = nullptr;
    rt::DisplayObject* triggerC = nullptr;
    rt::DisplayObject* doorLeft = nullptr;
    rt::DisplayObject* doorRight = nullptr;
    rt::DisplayObject* doorBtn = nullptr;

private:
    void init();
};

}  // namespace museum
