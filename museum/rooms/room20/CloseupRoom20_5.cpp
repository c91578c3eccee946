/*
 * Runs a puzzle of four columns: a click steps one column's frame and moves the columns listed for
 * it one frame back. After each turn the four frames are checked together, and once they all stand
 * at kFrames the clicks stop and a delayed callback shows the opened art, the item to take and the
 * room's matching picture.
 */
#include "museum/rooms/room20/CloseupRoom20_5.h"

#include <string>
#include <vector>

#include "museum/SceneParts.h"
#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_5", CloseupRoom20_5)

namespace {
// Per column (1-based): which columns turn back with it.
const std::vector<int> kBack[4] = {{}, {1, 3}, {2, 4}, {2}};
// From this start, turning column 3 sends column 2 from frame 1 round to 4 and column 4 from 3 to
// 2.
const int kStart[4] = {2, 1, 1, 3};
}  // namespace

CloseupRoom20_5::CloseupRoom20_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_5") {
    auto* open = part<rt::Container>(*this, "open");
    open_ = open;
    open_->setMouseEnabled(false);
    for (const char* c : {"c1", "c2", "c3"}) {
        auto* clip = part<rt::Clip>(*open, c);
        clip->gotoAndStop(4);
        clip->setMouseEnabled(false);
    }
    lupi_ = object("lupi");
    open_->setVisible(false);
    lupi_->setVisible(false);
    for (int k = 0; k < 4; ++k) {
        p_[k] = part<rt::Clip>(*this, "p" + std::to_string(k + 1));
        p_[k]->gotoAndStop(kStart[k]);
        onClick(*p_[k], [this, k](rt::Event&) { turn(k + 1); });
    }
    onClick(*lupi_, [this](rt::Event&) { pickUp(*lupi_, "ItemLupas"); });
}

// k counts from 1, as the entries of kBack do, while p_ and kBack itself are indexed from 0.
void CloseupRoom20_5::turn(int k) {
    if (solved_) return;
    play("SFXRoom20Statue");
    Room::stepFrame(*p_[k - 1], kFrames);
    for (int b : kBack[k - 1]) {
        rt::Clip& c = *p_[b - 1];
        c.gotoAndStop(c.currentFrame() == 1 ? kFrames : c.currentFrame() - 1);
    }
    for (auto* c : p_)
        if (c->currentFrame() != kFrames) return;
    // Set before the delay, so a turn during the half second cannot disturb the finished columns.
    solved_ = true;
    for (auto* c : p_) c->setMouseEnabled(false);
    after(0.5, [this] {
        open_->setVisible(true);
        lupi_->setVisible(true);
        room<Room20>().statueOpen->setVisible(true);
    });
}

}  // namespace museum
