/*
 * Runs a hopping game on seven buttons whose current frames are the whole board state. The cable
 * starts it through pressTv(), which calls arrange(); each button press then runs hop() and
 * checkWin(). The film may go in before or after the win, so pressTv() and checkWin() both choose
 * between the normal and the lit picture.
 */
#include "museum/rooms/room19/CloseupRoom19_3.h"

#include "museum/rooms/Room19.h"
#include "museum/SceneParts.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room19::CloseupRoom19_3", CloseupRoom19_3)

CloseupRoom19_3::CloseupRoom19_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom19_3") {
    for (int k = 1; k <= kButtons; ++k) {
        auto* clip = part<rt::Clip>(*this, "b" + std::to_string(k));
        // With all buttons empty, a press before the cable is in can neither move a piece nor win.
        clip->gotoAndStop(kEmpty);
        buttons[static_cast<std::size_t>(k - 1)] = clip;
        onClick(*clip, [this, k](rt::Event&) {
            play("SFXRoom19TVButton");
            hop(k);
            checkWin();
        });
    }
    tvBtn = object("tvBtn");
    screenOn = picture("screenOn");
    plugIn = picture("plugIn");
    tvOn = picture("tvOn");
    fNormal = picture("fNormal");
    fLit = picture("fLit");
    reset = picture("reset");
    resetBtn = object("resetBtn");
    for (auto* o : {screenOn, plugIn, tvOn, fNormal, fLit, reset, resetBtn}) o->setVisible(false);

    onClick(*tvBtn, [this](rt::Event&) { pressTv(); });
    onClick(*resetBtn, [this](rt::Event&) { arrange(); });
}

int CloseupRoom19_3::piece(int k) const { return buttons[static_cast<std::size_t>(k - 1)]->currentFrame(); }

void CloseupRoom19_3::pressTv() {
    auto& r = room<Room19>();
    if (use("ItemFilm", Use::Consume)) {
        (tvOn->visible() ? fLit : fNormal)->setVisible(true);
        r.film->setVisible(true);
        return;
    }
    // gameOn_ is tested first, so a running game never asks for the cable again.
    if (gameOn_ || !use("ItemCable", Use::Consume, "SFXRoom9Fuse")) return;
    gameOn_ = true;
    r.tvGameOn->setVisible(true);
    plugIn->setVisible(true);
    screenOn->setVisible(true);
    arrange();
    reset->setVisible(true);
    resetBtn->setVisible(true);
}

// Sets the start position, right right right, empty, left left left; the reset button returns to
// it.
void CloseupRoom19_3::arrange() {
    for (int k = 1; k <= kButtons; ++k)
        buttons[static_cast<std::size_t>(k - 1)]->gotoAndStop(k < 4 ? kRight : k == 4 ? kEmpty : kLeft);
}

// Moves a piece only in its own direction, to the next place or over one piece, if that place is
// empty. From the start, button 3 moves to 4; then the left piece on 5 finds 4 taken and jumps to
// 3. A target off the row ends the search.
void CloseupRoom19_3::hop(int k) {
    const int p = piece(k);
    const int dir = p == kRight ? 1 : p == kLeft ? -1 : 0;
    if (dir == 0) return;
    for (int step : {1, 2}) {
        const int to = k + dir * step;
        if (to < 1 || to > kButtons) return;
        if (piece(to) == kEmpty) {
            buttons[static_cast<std::size_t>(k - 1)]->gotoAndStop(kEmpty);
            buttons[static_cast<std::size_t>(to - 1)]->gotoAndStop(p);
            return;
        }
    }
}

void CloseupRoom19_3::checkWin() {
    // The win is the start position mirrored: left pieces on 1 to 3, 4 empty, right pieces on 5 to
    // 7.
    for (int k = 1; k <= kButtons; ++k)
        if (piece(k) != (k < 4 ? kLeft : k == 4 ? kEmpty : kRight)) return;
    won_ = true;
    for (auto* b : buttons) b->setMouseEnabled(false);
    resetBtn->setMouseEnabled(false);
    play("SFXRoom19TV");
    room<Room19>().tvOn->setVisible(true);
    // The game gives way to the winning screen.
    screenOn->setVisible(false);
    tvOn->setVisible(true);
    if (fNormal->visible()) {
        fNormal->setVisible(false);
        fLit->setVisible(true);
    }
}

}  // namespace museum
