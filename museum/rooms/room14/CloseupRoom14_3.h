#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// Inside the broken rack: a knife and a powder magazine.
class CloseupRoom14_3 : public Closeup {
public:
    explicit CloseupRoom14_3(rt::Runtime& runtime);
};

}  // namespace museum
