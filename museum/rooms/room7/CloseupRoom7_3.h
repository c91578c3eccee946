#pragma once
#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The locked box. Its lever and its symbol panel are fitted first; then a
// click on the box opens the panel of four symbol buttons (sun, moon, star),
// and once they read sun, moon, moon, sun the next click opens the box and the
// one after that takes the key.
class CloseupRoom7_3 : public Closeup {
public:
    static constexpr int kButtons = 4;
    static constexpr int kSymbols = 3;
    static constexpr int kStart[kButtons] = {1, 2, 1, 2};
    static constexpr int kCode[kButtons] = {1, 2, 2, 1};

    explicit CloseupRoom7_3(rt::Runtime& runtime);

    bool codeSolved = false;
    rt::DisplayObject* codePanel() const { return codePanel_; }

private:
    void pressBox();
    void pressButton(rt::Clip& b);

    FrameDials buttons_{kSymbols};
    rt::DisplayObject* codePanel_ = nullptr;
    rt::DisplayObject* lever_ = nullptr;
    rt::DisplayObject* panel_ = nullptr;
    rt::DisplayObject* boxOpen_ = nullptr;
    rt::DisplayObject* key_ = nullptr;
};

}  // namespace museum
