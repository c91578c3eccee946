#pragma once
#include <array>
#include <vector>

#include "museum/RoomClass.h"
#include "runtime/time/Clock.h"

namespace museum {

// Room 17: the music library. A bookshelf, a globe, a piano and a bare wall
// where three knock panels come out once the jigsaw under the piano lid is
// finished. The geography book lends the globe its missing sea; the opened
// globe keeps the tune that opens the piano; the finished jigsaw shows the
// order in which to knock, and the door comes out of the wall.
class Room17 : public RoomClass<Room17> {
public:
    static constexpr std::array<int, 8> kKnocks{1, 3, 2, 1, 2, 1, 3, 3};
    static constexpr double kDoorDelay = 0.5;

    explicit Room17(rt::Runtime& runtime);

    // One panel per press: the geography book, the other book, the jigsaw;
    // then the usual Back.
    void goBack() override;

    // The room's view of what the closeups change.
    std::array<rt::DisplayObject*, 3> panels{};  // d1..d3, the knock panels
    std::array<rt::DisplayObject*, 3> lights{};  // h1..h3, one over each panel
    rt::DisplayObject* door = nullptr;
    rt::DisplayObject* openDoor = nullptr;
    rt::DisplayObject* globeFar = nullptr;      // the globe closed, its first side to the room
    rt::DisplayObject* globus = nullptr;        // the globe opened
    rt::DisplayObject* globusRotate = nullptr;  // the globe turned to its other side
    rt::DisplayObject* piano = nullptr;         // the piano opened

    const std::vector<int>& knocks() const { return knocks_; }
    void showPanels();

private:
    void init();
    void knock(int n);
    void blink(int n);

    std::vector<int> knocks_;
};

}  // namespace museum
