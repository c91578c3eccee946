#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// A hiding place in the plant pot by the shelf: a jigsaw piece.
class CloseupRoom17_3 : public Closeup {
public:
    explicit CloseupRoom17_3(rt::Runtime& runtime);
};

}  // namespace museum
