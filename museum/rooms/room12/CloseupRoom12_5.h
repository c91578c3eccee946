#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The carpet's corner: turned back, it uncovers the note lying under it.
class CloseupRoom12_5 : public Closeup {
public:
    explicit CloseupRoom12_5(rt::Runtime& runtime);
};

}  // namespace museum
