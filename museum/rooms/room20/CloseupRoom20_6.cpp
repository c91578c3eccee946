/*
 * Joins three repairs, two cables and a wiring panel, into one power check, then lets the powered
 * radio and its spark use items. Progress is kept largely in visibility: g5_ stands for the
 * finished panel, a hidden c1_ or c2_ for a fitted cable, and electricity_ for power. Hiding or
 * showing one of these therefore changes what the handlers allow.
 */
#include "museum/rooms/room20/CloseupRoom20_6.h"

#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_6", CloseupRoom20_6)

namespace {
// Both tables hold clip frames, counted from 1, in the order s1 to s11. No wire starts on its
// goal: s1 stands at 1 and must reach 4, s5 must go from 1 to 3.
const int kStart[CloseupRoom20_6::kWires] = {1, 1, 1, 4, 1, 2, 2, 1, 2, 1, 4};
const int kGoal[CloseupRoom20_6::kWires] = {4, 2, 2, 1, 3, 1, 1, 4, 1, 2, 2};
}  // namespace

CloseupRoom20_6::CloseupRoom20_6(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_6") {
    c1_ = object("c1");
    c2_ = object("c2");
    g2_ = picture("g2");
    g3_ = picture("g3");
    g5_ = picture("g5");
    electricity_ = object("electricity");
    radioBtn_ = object("radioBtn");
    auto* panel = part<rt::Container>(*this, "puzzle");
    puzzle = panel;
    for (int k = 0; k < kWires; ++k) {
        s_[k] = part<rt::Clip>(*panel, "s" + std::to_string(k + 1));
        s_[k]->gotoAndStop(kStart[k]);
        onClick(*s_[k], [this, k](rt::Event&) { turnWire(k); });
    }
    onClick(*panel, [](rt::Event&) {});  // the panel's face takes the presses between the pieces
    sent_ = picture("sent");  // the radio's display once the coordinates are out
    for (auto* o : {g2_, g3_, g5_, electricity_, puzzle, sent_}) o->setVisible(false);

    onClick(*c1_, [this](rt::Event&) {
        g2_->setVisible(true);
        takeAway(*c1_);
        powerUpIfReady();
    });
    onClick(*c2_, [this](rt::Event&) {
        g3_->setVisible(true);
        takeAway(*c2_);
        powerUpIfReady();
    });
    onClick(*radioBtn_, [this](rt::Event&) {
        // Until the panel is finished, the radio button just opens it; afterwards the same button
        // is for sending.
        if (!g5_->visible()) {
            puzzle->setVisible(true);
            return;
        }
        // The order matters: use() consumes the sheet, so it comes last, after the tests for an
        // earlier sending and for power. Without power the sheet is kept.
        if (coordsSend || !electricity_->visible() || !use("ItemPaper", Use::Consume, "SFXRoom20Paper")) return;
        coordsSend = true;
        sent_->setVisible(true);
        auto& r = room<Room20>();
        // If the room's smoke is already burning, sending is the last step needed here and the
        // room is left at once; otherwise coordsSend keeps the result.
        if (r.smokeOnFire->visible()) r.exitRoom();
    });
    onClick(*electricity_, [this](rt::Event&) {
        if (!selected("ItemTubeSulfurFuse")) return;
        // The unlit fuse leaves the inventory before the burning one is picked up, so this is an
        // exchange and not a second item.
        removeItem("ItemTubeSulfurFuse");
        pickUp(*electricity_, "ItemTubeSulfurFire");
        // The spark stays; it only lit the fuse.
        electricity_->setVisible(true);
        electricity_->setMouseEnabled(true);
    });
}

void CloseupRoom20_6::turnWire(int k) {
    if (repaired_) return;
    Room::stepFrame(*s_[k], s_[k]->totalFrames());
    play("SFXRoom3Safe");
    // Each wire must match its own goal; the first mismatch ends the check and leaves the panel in
    // play.
    for (int i = 0; i < kWires; ++i)
        if (s_[i]->currentFrame() != kGoal[i]) return;
    repaired_ = true;
    for (auto* s : s_) s->setMouseEnabled(false);
    // g5_ has to be visible before powerUpIfReady() runs, since that check reads it and not
    // repaired_.
    g5_->setVisible(true);
    after(0.4, [this] { puzzle->setVisible(false); });
    play("SFXRoom3BoxOpen");
    powerUpIfReady();
}

// Called after each repair, so the cables and the panel can be done in any order. A spark already
// showing returns early, which keeps the sound from starting again.
void CloseupRoom20_6::powerUpIfReady() {
    if (electricity_->visible() || !g5_->visible() || c1_->visible() || c2_->visible()) return;
    electricity_->setVisible(true);
    playFrom("SFXRoom20Electricity", 0, 1, 0.5);
}

}  // namespace museum
