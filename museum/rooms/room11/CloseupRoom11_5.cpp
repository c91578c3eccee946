/*
 * Keeps an arrangement of numbered relics on five bases and answers two orders of them. Each click
 * that places or takes back a relic goes through setRelic() and ends in testArrangement(), which
 * first calls forth relic 5 and later opens the chest. What stands where is not stored apart: the
 * clips' visibility and frames are the state.
 */
#include "museum/rooms/room11/CloseupRoom11_5.h"

#include <string>

#include "museum/SceneParts.h"
#include "museum/rooms/Room11.h"
#include "museum/ui/Inventory.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Clock.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room11::CloseupRoom11_5", CloseupRoom11_5)

namespace {
const char* const kRelicPrefix = "ItemRelic";
}

CloseupRoom11_5::CloseupRoom11_5(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom11_5") {
    for (int k = 1; k <= kBases; ++k) {
        const std::string n = std::to_string(k);
        // Markers and relics only picture what stands on a base: a click on them is the base's.
        markers_[k - 1] = picture("r" + n);
        relics_[k - 1] = part<rt::Clip>(*this, "s" + n);
        picture("s" + n);
        markers_[k - 1]->setVisible(false);
        relics_[k - 1]->setVisible(false);
        onClick("b" + n, [this, k](rt::Event&) { clickBase(k); });
    }
    chest_ = picture("chest_open");
    hammer_ = object("hammer");
    chest_->setVisible(false);
    hammer_->setVisible(false);
    onClick(*hammer_, [this](rt::Event&) { pickUp(*hammer_, "ItemKeyRoom13"); });
}

// The clip's frame is the relic's number, but a hidden clip keeps its last frame, so visibility
// has to be asked first.
int CloseupRoom11_5::relicOn(int k) const {
    const rt::Clip* s = relics_.at(k - 1);
    return s->visible() ? s->currentFrame() : 0;
}

// Marker, clip and the room's altar change together here, so they cannot disagree. Relic 0 clears
// the base.
void CloseupRoom11_5::setRelic(int k, int relic) {
    rt::Clip* s = relics_[k - 1];
    markers_[k - 1]->setVisible(relic > 0);
    s->setVisible(relic > 0);
    if (relic > 0) s->gotoAndStop(relic);
    room<Room11>().showOnAltar(k, relic);
}

// An occupied base gives its relic back whatever is selected; frame 3, for example, comes back as
// ItemRelic3.
void CloseupRoom11_5::clickBase(int k) {
    rt::Clip* s = relics_[k - 1];
    if (markers_[k - 1]->visible()) {
        // Taken back as any pick-up: with every slot taken the relic stays on its base.
        const int relic = s->currentFrame();
        if (!pickUp(*s, kRelicPrefix + std::to_string(relic), {}, {markers_[k - 1]})) return;
        setRelic(k, 0);
        play("SFXRoom11Pieces");
    } else {
        const std::string type = Inventory::getSelectedType();
        int relic = 0;
        for (int n = 1; n <= kBases; ++n)
            if (type == kRelicPrefix + std::to_string(n)) relic = n;
        // The selected item is no relic, or nothing fitting is selected: the base stays bare.
        if (relic == 0) return;
        play("SFXRoom11Pieces");
        setRelic(k, relic);
        removeItem(type);
    }
    testArrangement();
}

// Looks at bases 1 to count only, so with a count of 4 base 5 is ignored.
bool CloseupRoom11_5::holds(const int* order, int count) const {
    for (int k = 1; k <= count; ++k)
        if (relicOn(k) != order[k - 1]) return false;
    return true;
}

// After 4, 2, 1, 3 has called relic 5 onto base 5, the chest's 1, 3, 2, 4, 5 needs a different
// relic on each of the first four bases.
void CloseupRoom11_5::testArrangement() {
    if (!relic5Show_) {
        if (!holds(kCallOrder.data(), static_cast<int>(kCallOrder.size()))) return;
        relic5Show_ = true;
        // Base 5 is bare here: only four relics exist before this one.
        setRelic(5, 5);
        rt::Clip* s5 = relics_[4];
        s5->setAlpha(0);
        rt::TweenOptions o;
        o.ease = rt::Ease::QuadOut;
        o.guard = baseRoom().guard();
        rt_.clock->tween(s5->self(), kRelic5FadeSeconds, {{rt::Prop::Alpha, 1}}, o);
        return;
    }
    // The chest opens once; its key is not given twice.
    if (chestOpen_ || !holds(kChestOrder.data(), static_cast<int>(kChestOrder.size()))) return;
    chestOpen_ = true;
    chest_->setVisible(true);
    hammer_->setVisible(true);
    room<Room11>().chestOpen->setVisible(true);
    playFrom("SFXRoom6Open", kChestSoundOffsetMs);
}

}  // namespace museum
