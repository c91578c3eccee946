#pragma once
#include "museum/Room.h"

namespace museum {

// The base of room class R: its live instance in R::_instance. The room's
// constructor claims it first thing; it is let go when the game leaves the room
// (or the room goes), so a left room is never reached through it.
template <class R>
class RoomClass : public Room {
public:
    static inline R* _instance = nullptr;

    explicit RoomClass(rt::Runtime& runtime) : Room(runtime) {}
    ~RoomClass() override { letGo(); }

    void takeDown() override {
        Room::takeDown();
        letGo();
    }

protected:
    void claim(R* self) {
        _instance = self;
        holder_ = this;
    }

private:
    void letGo() {
        if (holder_ != this) return;
        holder_ = nullptr;
        _instance = nullptr;
    }
    static inline const RoomClass* holder_ = nullptr;
};

}  // namespace museum
