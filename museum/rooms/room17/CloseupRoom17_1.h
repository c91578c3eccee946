#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The bookshelf: four ordinary books and the geography book. An opened book
// lies over the shelf until Back closes it; the geography book holds the sea
// cut out of its map.
class CloseupRoom17_1 : public Closeup {
public:
    explicit CloseupRoom17_1(rt::Runtime& runtime);

    rt::DisplayObject* generic = nullptr;  // an ordinary book opened
    rt::DisplayObject* geog = nullptr;     // the geography book opened
    rt::DisplayObject* piece = nullptr;    // the sea cut-out in it
};

}  // namespace museum
