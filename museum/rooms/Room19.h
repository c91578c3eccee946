#pragma once
#include "museum/RoomClass.h"

namespace museum {

// Room 19: the curiosity shop. A film strip in its viewer, an old television
// with a hopping game, a cash register, a wall of runes, a toy box with a lid,
// a vent, a broken stool and the exit door with its lock set high. The lit
// film gives the register's number, the register's tabs give the rune order,
// the runes uncover the key; the mended stool reaches the lock.
class Room19 : public RoomClass<Room19> {
public:
    explicit Room19(rt::Runtime& runtime);

    // The middle of an object's hit box on the stage: where an item taken from
    // an object drawn in place (not centred on its origin) starts its flight.
    static rt::Point middleOf(const rt::DisplayObject& obj);

    // Back closes the look into the vase first, when it is open.
    void goBack() override;

    // The room's view of what the closeups change.
    rt::DisplayObject* drawer = nullptr;    // the drawer pulled open
    rt::DisplayObject* film = nullptr;      // the film in the television
    rt::DisplayObject* tvGameOn = nullptr;  // the television running its game
    rt::DisplayObject* tvOn = nullptr;      // the television lit after the win
    rt::DisplayObject* symbols = nullptr;   // the tabs the register raised
    rt::DisplayObject* shelfHandle = nullptr;  // the lid's handle lying on the shelf
    rt::DisplayObject* vaseScrewdriver = nullptr;  // the screwdriver's handle over the vase's mouth
    rt::DisplayObject* toysCleared = nullptr;      // the toy box emptied of its toys
    rt::DisplayObject* viewerFilm = nullptr;       // the film strip across the viewer
    rt::DisplayObject* cashHandleUp = nullptr;     // the register's handle fitted
    rt::DisplayObject* cashHandleDown = nullptr;   // the register's handle pulled
    rt::DisplayObject* radioTear1 = nullptr;       // the radio's left speaker cut open
    rt::DisplayObject* radioTear2 = nullptr;       // the radio's right speaker cut open
    rt::DisplayObject* wallBrickOpen = nullptr;    // the hole the key lay behind in the rune wall

    rt::DisplayObject* lidBtn = nullptr;
    rt::DisplayObject* lid1 = nullptr;  // the lid with its handle fitted
    rt::DisplayObject* lid2 = nullptr;  // the lid open
    rt::DisplayObject* ventBtn = nullptr;
    rt::DisplayObject* v1 = nullptr;  // the vent unscrewed
    rt::DisplayObject* v2 = nullptr;  // the vent cover taken off
    rt::DisplayObject* stool = nullptr;        // lies over the broken stool drawn on the floor
    rt::DisplayObject* stoolPlaced = nullptr;  // lies over the chalk mark under the lock
    rt::DisplayObject* closeupBtn5 = nullptr;

private:
    void init();
    void pressLid();
    void pressVent();
};

}  // namespace museum
