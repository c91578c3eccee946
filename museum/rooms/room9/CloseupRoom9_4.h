#pragma once
#include "museum/rooms/Closeup.h"

namespace museum {

// The fuse box: its lid is prised off with the pry bar; under it an empty fuse
// slot and two broken wires, fixed with the fuse and the duct tape.
class CloseupRoom9_4 : public Closeup {
public:
    // How the slot and the wires show before they are fixed: a faint outline of
    // what belongs there.
    static constexpr double kUnfixedAlpha = 0.3;

    explicit CloseupRoom9_4(rt::Runtime& runtime);

private:
    rt::DisplayObject* lid_ = nullptr;
    rt::DisplayObject* fuse_ = nullptr;
    rt::DisplayObject* wires_ = nullptr;
};

}  // namespace museum
