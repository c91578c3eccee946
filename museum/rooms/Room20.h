#pragma once
#include <memory>

#include "museum/RoomClass.h"
#include "museum/ui/Inventory.h"

namespace museum {

// Room 20: the roof. The way out is a helicopter: the coordinates, drawn as a
// star figure through the telescope, go out by radio, and a smoke signal burns
// on the pad. The pliers from the cage open the air conditioner and bend the
// hook that fishes the key out of the chimney; the key frees the window's
// sliding lock; the goat leg prises the crate open for the fuse and sulfur.
class Room20 : public RoomClass<Room20>, public Room20Link {
public:
    using RoomClass<Room20>::_instance;  // the room; the inventory's link is Room20Link::_instance

    explicit Room20(rt::Runtime& runtime);
    ~Room20() override;

    // The inventory shows the star map while the map item is selected.
    void showMap() override;
    // Back closes the star map, then the telescope's and the radio's panels,
    // one per press, before it closes the closeups.
    void goBack() override;
    void takeDown() override;
    // Calls the helicopter: the smoke rises, it lands, its ladder takes a press.
    void exitRoom();

    std::shared_ptr<rt::DisplayObject> starMap;

    rt::DisplayObject* komin = nullptr;
    rt::DisplayObject* boxBtn = nullptr;
    rt::DisplayObject* boxOpen = nullptr;
    rt::DisplayObject* fuse = nullptr;
    rt::DisplayObject* siara = nullptr;
    rt::DisplayObject* heliPad = nullptr;
    rt::DisplayObject* smokeOnFire = nullptr;
    rt::DisplayObject* smokeGrenade = nullptr;
    rt::Clip* heliAnim = nullptr;
    rt::DisplayObject* heliBtn = nullptr;
    rt::DisplayObject* kuka = nullptr;
    rt::DisplayObject* rope = nullptr;
    rt::DisplayObject* cageOpen = nullptr;
    rt::DisplayObject* cageLightOff = nullptr;
    rt::DisplayObject* airConOpen = nullptr;
    rt::DisplayObject* airConEmpty = nullptr;
    rt::DisplayObject* statueOpen = nullptr;
    rt::DisplayObject* windowOpen = nullptr;
    rt::DisplayObject* windowOpenLight = nullptr;

    bool heliCalled() const { return heliCalled_; }

private:
    void init();
    void letGoLink();
    bool anyCloseupOpen() const;

    bool heliCalled_ = false;
};

}  // namespace museum
