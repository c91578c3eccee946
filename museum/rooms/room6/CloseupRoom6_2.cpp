#include "museum/rooms/room6/CloseupRoom6_2.h"

#include <algorithm>

#include "museum/SceneParts.h"
#include "museum/rooms/Room6.h"
#include "runtime/art/ClassRegistry.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room6::CloseupRoom6_2", CloseupRoom6_2)

CloseupRoom6_2::CloseupRoom6_2(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom6_2") {
    drawerBtn_ = object("drawer_btn");
    handlePlaced_ = picture("handle_placed");
    drawerOpen_ = object("drawer_open");
    lever_ = picture("lever");  // presses go through it to the open drawer
    openPainting_ = picture("open_painting");
    candles_ = part<rt::Container>(*this, "candles_closeup");
    closed_ = part(*candles_, "closed");
    for (int i = 0; i < kCandles; ++i) {
        std::string n = std::to_string(i + 1);
        buttons_[i] = part(*candles_, "b" + n);
        view_[i] = part(*candles_, "c" + n);
        view_[i]->setMouseEnabled(false);
        flames_[i] = picture("f" + n);
        view_[i]->setVisible(false);
        flames_[i]->setVisible(false);
        onClick(*buttons_[i], [this, i](rt::Event&) { pressCandle(i); });
    }
    for (rt::DisplayObject* o : {handlePlaced_, drawerOpen_, lever_, openPainting_, closed_}) o->setVisible(false);
    candles_->setVisible(false);

    // With the handle fixed the drawer opens whatever is selected; before that
    // only the handle does anything, and fixing it does not open the drawer yet.
    onClick(*drawerBtn_, [this](rt::Event&) {
        auto& room = this->room<Room6>();
        if (handlePlaced_->visible()) {
            takeAway(*drawerBtn_);
            room.drawerOpen->setVisible(true);
            drawerOpen_->setVisible(true);
            lever_->setVisible(true);
            play("SFXRoom6Open");
        } else if (use("ItemHandleRoom6", Use::Consume, "SFXRoom6Handle")) {
            handlePlaced_->setVisible(true);
            room.handlePlaced->setVisible(true);
        } else {
            wiggle(*drawerBtn_);
        }
    });
    // The lever flies in from where it lies; the empty drawer stays open.
    onClick(*drawerOpen_, [this](rt::Event&) {
        if (lever_->visible() && pickUp(*lever_, "ItemLever2")) drawerOpen_->setMouseEnabled(false);
    });
    onClick("candles_btn", [this](rt::Event&) { candles_->setVisible(true); });
}

void CloseupRoom6_2::pressCandle(int i) {
    if (solved_) return;
    bool wasLit = view_[i]->visible();
    if (!wasLit && !selected("ItemLighter")) return;
    bool nowLit = !wasLit;
    view_[i]->setVisible(nowLit);
    flames_[i]->setVisible(nowLit);
    room<Room6>().lit[i]->setVisible(nowLit);
    play(nowLit ? "SFXRoom6Lighter" : "SFXRoom6Candle");
    if (!nowLit) {
        lastCandles_.clear();
        return;
    }
    lastCandles_.push_back("f" + std::to_string(i + 1));
    if (lastCandles_.size() < kOrder.size() ||
        !std::equal(kOrder.begin(), kOrder.end(), lastCandles_.end() - kOrder.size()))
        return;
    solved_ = true;
    for (rt::DisplayObject* b : buttons_) b->setMouseEnabled(false);
    // Scheduled in the room's scope: a room left before it runs never opens.
    after(kOpenDelay, [this] { paintingOpens(); });
}

void CloseupRoom6_2::paintingOpens() {
    play("SFXRoom6Open");
    closed_->setVisible(true);
    openPainting_->setVisible(true);
    auto& room = this->room<Room6>();
    room.openPainting->setVisible(true);
    room.lever->setVisible(true);
}

}  // namespace museum
