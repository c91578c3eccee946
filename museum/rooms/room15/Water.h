#pragma once
#include "museum/Room.h"

namespace museum {

// A water source of the smithy: with the bucket selected it fills it, once;
// then the source stops reacting.
void fillBucket(Room& room, rt::DisplayObject& source);

}  // namespace museum
