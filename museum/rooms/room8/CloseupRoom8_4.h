#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The door: a card slot and the square spindle of a missing handle. Both filled,
// the door opens and the view returns to the room.
class CloseupRoom8_4 : public Closeup {
public:
    static constexpr const char* kCard = "ItemCardRoom8";
    static constexpr const char* kHandle = "ItemHandleRoom8";
    explicit CloseupRoom8_4(rt::Runtime& runtime);

    bool cardFitted() const;
    bool handleFitted() const;

private:
    void afterSlotClick();

    rt::DisplayObject* card_ = nullptr;
    rt::DisplayObject* handle_ = nullptr;
};

}  // namespace museum
