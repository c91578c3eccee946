#pragma once
#include <array>

#include "museum/rooms/Closeup.h"

namespace rt {
class TextField;
}

namespace museum {

// The chemistry bench: a drawer with a four-digit lock, a rack for the tubes,
// the alcohol and the stirring paddle, a beaker for the gel and the pot that
// takes the finished mixture.
class CloseupRoom18_3 : public Closeup {
public:
    explicit CloseupRoom18_3(rt::Runtime& runtime);

    static constexpr const char* kCode[4] = {"7", "5", "1", "0"};
    static constexpr double kOpenDelay = 1;

    std::array<rt::TextField*, 4> digits{};

private:
    void clickDigit(int i);
    void mixed();

    rt::DisplayObject* o(const char* name) const { return object(name); }
};

}  // namespace museum
