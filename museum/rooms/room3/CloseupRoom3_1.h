#pragma once
#include "museum/rooms/Closeup.h"

namespace rt {
class TextField;
}

namespace museum {

// The box on its stand: a click on the box brings up its combination panel; two
// digit wheels (1 to 9 each) must show 7 and 4; then the box opens on a key.
class CloseupRoom3_1 : public Closeup {
public:
    static constexpr const char* kLeft = "7";
    static constexpr const char* kRight = "4";
    explicit CloseupRoom3_1(rt::Runtime& runtime);

private:
    void clickBox();
    void clickDigit(rt::TextField& field);

    rt::DisplayObject* boxBtn_ = nullptr;
    rt::DisplayObject* boxopen_ = nullptr;
    rt::DisplayObject* keyimg_ = nullptr;
    rt::DisplayObject* digits_ = nullptr;
    rt::Container* codeMenu_ = nullptr;
    rt::TextField* left_ = nullptr;
    rt::TextField* right_ = nullptr;
};

}  // namespace museum
