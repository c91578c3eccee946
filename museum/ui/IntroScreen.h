#pragma once
#include "runtime/Runtime.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// The narrator overlay of a game: tutorial steps, the hint, the rating prompt.
class IntroScreen : public rt::Container {
public:
    explicit IntroScreen(rt::Runtime& runtime) : rt_(runtime) {}

private:
    rt::Runtime& rt_;
};

}  // namespace museum
