#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The iOS set-up: no advertising; the record is saved once.
class AdsIOS : public rt::Container {
public:
    explicit AdsIOS(rt::Runtime& runtime);
};

}  // namespace museum
