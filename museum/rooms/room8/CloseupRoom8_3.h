#pragma once
#include "museum/Puzzles.h"
#include "museum/rooms/Closeup.h"

namespace rt {
class Clip;
}

namespace museum {

// The symbol box: a click on the closed box brings up its lock of four symbol
// buttons (circle, triangle, square, star, one per frame); set in the order of
// the plate on the wall they open the box on the locker key.
class CloseupRoom8_3 : public Closeup {
public:
    static constexpr int kSymbols = 4;
    static constexpr int kStart[kSymbols] = {1, 4, 3, 2};
    static constexpr int kTarget[kSymbols] = {1, 2, 3, 4};

    explicit CloseupRoom8_3(rt::Runtime& runtime);

    bool panelShown() const;
    void hidePanel();
    bool solved() const { return solved_; }

private:
    void clickBox();
    void clickSymbol(rt::Clip& button);

    rt::DisplayObject* boxBtn_ = nullptr;
    rt::DisplayObject* boxOpen_ = nullptr;
    rt::DisplayObject* key_ = nullptr;
    rt::DisplayObject* panel_ = nullptr;
    FrameDials symbols_{kSymbols};
    bool solved_ = false;
};

}  // namespace museum
