#pragma once
#include "museum/RoomClass.h"

namespace rt {
class Clip;
}

namespace museum {

// Room 5: the boiler room. The way out is the vent high on the wall, reached
// from the ladder locked in the cabinet. The spike digs the cabinet's key out
// of a clogged pipe; the key opens the cabinet door, behind which a three-ring
// lock holds it shut. The screwdriver that unscrews the vent is put together
// from its handle, its tip and a tube of glue.
class Room5 : public RoomClass<Room5> {
public:
    static constexpr const char* kLadder = "ItemLadder";
    static constexpr const char* kScrewdriver = "ItemScrewdriver";

    explicit Room5(rt::Runtime& runtime);

    // The room's view of what the closeups change.
    rt::DisplayObject* screwdriverTip = nullptr;  // the tip on the shelf
    rt::DisplayObject* spike = nullptr;           // the spike in the bucket
    rt::DisplayObject* glue = nullptr;            // the glue in the bucket
    rt::DisplayObject* pipeClosed = nullptr;      // the clogged end of the pipe
    rt::DisplayObject* key = nullptr;             // the key in the dug-out pipe
    rt::DisplayObject* cabinetClosed = nullptr;   // the cabinet, shut
    rt::DisplayObject* ladder1 = nullptr;         // the opened cabinet with the ladder in it

private:
    void init();
    rt::Clip* background_ = nullptr;
    rt::DisplayObject* closedVent_ = nullptr;
    rt::DisplayObject* ventOpen_ = nullptr;
    rt::DisplayObject* ladder2_ = nullptr;
};

}  // namespace museum
