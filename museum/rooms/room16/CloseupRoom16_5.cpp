/*
 * Hosts the sliding board: block presses are passed to the game, and the game calls solvePuzzle()
 * when it is won, which shows the key and closes the view after a delay.
 */
#include "museum/rooms/room16/CloseupRoom16_5.h"

#include "museum/rooms/Room16.h"
#include "museum/rooms/room16/UnblockGame.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room16::CloseupRoom16_5", CloseupRoom16_5)

CloseupRoom16_5::CloseupRoom16_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom16_5") {
    game_ = std::make_shared<UnblockGame>(*this);
    addChild(game_);
    for (auto& b : game_->blocks)
        onPress(*b, [this, blk = b.get()](rt::Event& e) { game_->pressBlock(*blk, e); });
}

CloseupRoom16_5::~CloseupRoom16_5() = default;

void CloseupRoom16_5::solvePuzzle() {
    play("SFXRoom15Chain");
    room<Room16>().key->setVisible(true);
    // The player may have left within the second, so close() runs only if this view is still on
    // the room.
    after(kCloseDelay, [this] {
        if (parent() == &baseRoom()) close();
    });
}

}  // namespace museum
