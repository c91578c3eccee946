#pragma once
#include <memory>

#include "museum/rooms/Closeup.h"

namespace museum {

class UnblockGame;

// The sliding-block board behind the wall panel: slide the dynamite block out
// through the gap on the right and the stone key drops into the room.
class CloseupRoom16_5 : public Closeup {
public:
    static constexpr double kCloseDelay = 1.0;

    explicit CloseupRoom16_5(rt::Runtime& runtime);
    ~CloseupRoom16_5() override;

    // The board reports the dynamite block at the exit (once).
    void solvePuzzle();
    UnblockGame& game() const { return *game_; }

private:
    std::shared_ptr<UnblockGame> game_;
};

}  // namespace museum
