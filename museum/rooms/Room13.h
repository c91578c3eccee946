#pragma once
#include <array>
#include <memory>

#include "museum/RoomClass.h"

namespace rt {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace rt

namespace museum {
class LiveCopy;
}

namespace museum {

// Room 13: the abstract gallery. A pry bar opens the drawer on the vent key and
// the lever blueprint; the blue painting hung in the empty frame frees the
// yellow one; laid on the viewing table the two paintings show the safe's code
// between them. Behind the safe door a painting lies cut in six; put together
// it uncovers the lever that brings the ladder under the ceiling vent, which
// the key opens.
class Room13 : public RoomClass<Room13> {
public:
    explicit Room13(rt::Runtime& runtime);
    ~Room13() override;

    // A sheet lying on the viewing table goes back to the inventory first.
    void goBack() override;

    // Shows the picture as the room's miniature of closeup 6's painting board,
    // over the button that opens closeup 6, at that button's size. Presses pass
    // through it to the button.
    void setPainting(std::shared_ptr<rt::BitmapData> pixels);
    rt::Bitmap* painting() const;

    // The room's view of what the closeups change.
    rt::DisplayObject* closeupBtn5 = nullptr;
    rt::DisplayObject* closeupBtn6 = nullptr;
    rt::DisplayObject* p3 = nullptr;         // the blue painting leaning by the bench
    rt::DisplayObject* prybar = nullptr;     // the pry bar on the bench
    rt::DisplayObject* drawer = nullptr;     // the pried-open drawer
    rt::DisplayObject* mPainting = nullptr;  // the blue painting hung in the frame
    rt::DisplayObject* safe = nullptr;       // the wall safe's door
    std::array<rt::TextField*, 4> wheels{};  // s1..s4 on the safe door
    rt::DisplayObject* lever = nullptr;
    rt::DisplayObject* leverDown = nullptr;
    rt::DisplayObject* ladder = nullptr;     // the ladder folded up under the ceiling
    rt::DisplayObject* shaft = nullptr;      // the open vent: the way out

private:
    void init();
    void pressSheet(rt::DisplayObject& sheet, const char* type);

    std::unique_ptr<LiveCopy> painting_;
};

}  // namespace museum
