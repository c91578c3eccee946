#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// A hiding place behind the picture over the piano: a jigsaw piece.
class CloseupRoom17_2 : public Closeup {
public:
    explicit CloseupRoom17_2(rt::Runtime& runtime);
};

}  // namespace museum
