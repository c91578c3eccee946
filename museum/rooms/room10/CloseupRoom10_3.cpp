#include "museum/rooms/room10/CloseupRoom10_3.h"

#include <cmath>

#include "museum/rooms/Room10.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room10::CloseupRoom10_3", CloseupRoom10_3)

CloseupRoom10_3::CloseupRoom10_3(rt::Runtime& runtime)
    : Closeup(runtime, "CloseupRoom10_3"), runes_(baseRoom(), GlowTargets::Timing{0.5, 0.5, 0.5}) {
    gemBtn_ = object("gem_btn");
    gemPlaced_ = picture("gemPlaced");
    gemPlaced_->setVisible(false);
    // The glowing runes lie over their carvings; "g3" is rune 3.
    for (int k = 1; k <= kRunes; ++k) runes_.add(*object("g" + std::to_string(k)), [this](int n) { clickRune(n); });
    onClick(*gemBtn_, [this](rt::Event&) { placeGem(); });
}

void CloseupRoom10_3::placeGem() {
    if (!use("ItemGem", Use::Consume, "SFXRoom10Stone")) return;
    gemPlaced_->setVisible(true);
    gemBtn_->setVisible(false);
    room<Room10>().showGemPlaced(true);
    curLevel = kFirstLevel;
    newRound();
}

void CloseupRoom10_3::newRound() {
    curChain.clear();
    tarChain.clear();
    std::vector<int> pool;
    for (int k = 1; k <= kRunes; ++k) pool.push_back(k);
    for (int i = 0; i < curLevel; ++i) {
        auto at = static_cast<std::size_t>(std::floor(rt_.random.next() * static_cast<double>(pool.size())));
        int rune = pool[at];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        tarChain.push_back(rune);
        after(kStep * i, [this, rune] { lightUp(rune); });
    }
    after(kStep * curLevel, [this] { gameActive = true; });
}

void CloseupRoom10_3::lightUp(int rune) {
    play("SFXRoom10Runes", 2);
    runes_.glow(rune);
}

void CloseupRoom10_3::clickRune(int rune) {
    if (!gameActive) return;
    gameActive = false;
    if (tarChain.empty() || rune != tarChain.front()) {
        fail();
        return;
    }
    curChain.push_back(rune);
    lightUp(rune);
    tarChain.pop_front();
    if (!tarChain.empty()) {
        after(kStep, [this] { gameActive = true; });
        return;
    }
    // The whole chain glows once more, then the next round (or the fire).
    after(kStep, [this, chain = curChain] {
        for (int r : chain) lightUp(r);
    });
    ++curLevel;
    if (curLevel > kRunes)
        after(kRoundPause, [this] { win(); });
    else
        after(kRoundPause, [this] { newRound(); });
}

void CloseupRoom10_3::fail() {
    gameActive = false;
    // The gem's slot was freed when it went in, so there is room for it; if the
    // panel is full all the same, the gem stays in and the wall starts again.
    if (!Inventory::addItem("ItemGem", static_cast<int>(kGemBackX), static_cast<int>(kGemBackY))) {
        curLevel = kFirstLevel;
        after(kStep, [this] { newRound(); });
        return;
    }
    gemPlaced_->setVisible(false);
    gemBtn_->setVisible(true);
    room<Room10>().showGemPlaced(false);
}

void CloseupRoom10_3::win() {
    won = true;
    runes_.setEnabled(false);
    gemBtn_->setMouseEnabled(false);
    room<Room10>().lightFire();
    close();
}

}  // namespace museum
