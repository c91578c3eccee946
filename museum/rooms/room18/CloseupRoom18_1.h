#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// A hiding place: the key lies in a tin under the sink.
class CloseupRoom18_1 : public Closeup {
public:
    explicit CloseupRoom18_1(rt::Runtime& runtime);
};

}  // namespace museum
