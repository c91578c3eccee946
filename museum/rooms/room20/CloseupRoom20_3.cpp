/*
 * Joins three small puzzles through shared state. The code panel sets codeOpen_, the tube arranges
 * the lens names in slots_, and openView() reads both to decide whether the stars show and whether
 * the blur goes. In the view, clicks on stars add lines until they form kFigure, and the pen and
 * paper are then exchanged for the drawing. The results of the first two panels appear only when
 * the view is opened again.
 */
#include "museum/rooms/room20/CloseupRoom20_3.h"

#include <algorithm>

#include "museum/SceneParts.h"
#include "museum/rooms/Room20.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Shape.h"

namespace museum {

RT_REGISTER_CLASS("museum.rooms.room20::CloseupRoom20_3", CloseupRoom20_3)

namespace {
// The figure on the star map: a tail 1-2 and the loop 2-4-5-6-7-2.
const std::set<std::pair<int, int>> kFigure = {{1, 2}, {2, 4}, {4, 5}, {5, 6}, {6, 7}, {2, 7}};
bool inFigure(int s) { return s == 1 || s == 2 || (s >= 4 && s <= 7); }
}  // namespace

CloseupRoom20_3::CloseupRoom20_3(rt::Runtime& runtime) : Closeup(runtime, "CloseupRoom20_3") {
    onClick("rope", [this](rt::Event& e) { pickUp(*e.currentTarget, "ItemRopeRoom20", {}, {room<Room20>().rope}); });

    // The code lock.
    auto* codePanel = part<rt::Container>(*this, "code");
    code = codePanel;
    for (char row : {'b', 'a'}) {
        for (int d = 0; d <= 9; ++d) {
            auto* btn = part(*codePanel, std::string(1, row) + std::to_string(d));
            digitBtns_.push_back(btn);
            onClick(*btn, [this, row, d, btn](rt::Event&) { clickDigit(row, d, *btn); });
        }
    }
    for (int k = 0; k < 4; ++k) {
        codeMark_[k] = part(*codePanel, "selector" + std::to_string(k + 1));
        codeMark_[k]->setMouseEnabled(false);
    }
    onClick(*codePanel, [](rt::Event&) {});

    // The lens tube.
    auto* tube = part<rt::Container>(*this, "telescope");
    telescope = tube;
    lensBtn_ = part(*tube, "lensBtn");
    lens1_ = part(*tube, "lens1");
    lens2_ = part(*tube, "lens2");
    lens1_->setMouseEnabled(false);
    lens2_->setMouseEnabled(false);
    for (int k = 0; k < 3; ++k) {
        // Slot buttons are named from 1 and their marks from 0, so slot 0 pairs l1 with selector0.
        slotBtn_[k] = part(*tube, "l" + std::to_string(k + 1));
        slotMark_[k] = part(*tube, "selector" + std::to_string(k));
        slotMark_[k]->setMouseEnabled(false);
        slotMark_[k]->setVisible(false);
        onClick(*slotBtn_[k], [this, k](rt::Event&) { clickSlot(k); });
    }
    onClick(*lensBtn_, [this](rt::Event&) {
        if (!use("ItemLupas", Use::Consume, "SFXRoom2Lock")) return;
        lens1_->setVisible(true);
        lens2_->setVisible(true);
        lensBtn_->setVisible(false);
    });
    onClick(*tube, [](rt::Event&) {});

    // The view.
    auto* viewPanel = part<rt::Container>(*this, "view");
    view = viewPanel;
    blur_ = part(*viewPanel, "blur");
    blur_->setMouseEnabled(false);
    auto* stars = part<rt::Container>(*viewPanel, "stars");
    stars_ = stars;
    for (int n = 1; n <= kStars; ++n) {
        star_[n - 1] = part(*stars, "s" + std::to_string(n));
        onClick(*star_[n - 1], [this, n](rt::Event&) { clickStar(n); });
    }
    ink_ = std::make_shared<rt::Shape>();
    ink_->setName("drawing");
    ink_->setMouseEnabled(false);
    // clickStar() uses star positions as line ends without converting them, so the ink has to
    // share the stars' coordinate space.
    stars->addChild(ink_);
    onClick(*viewPanel, [](rt::Event&) {});

    codeLight_ = picture("codeLight");  // the lock's lamp: lit once the code is right
    for (auto* o : {code, telescope, view, lens1_, lens2_, codeLight_}) o->setVisible(false);
    onClick("codeBtn", [this](rt::Event&) { code->setVisible(true); });
    onClick("teleBtn", [this](rt::Event&) { telescope->setVisible(true); });
    onClick("viewBtn", [this](rt::Event&) { openView(); });
}

// The first click selects a slot that holds a lens; the second swaps it with the clicked slot, or
// just drops the selection if it is the same one. From Lupa2, Lupa1, empty, swapping slots 1 and 2
// and then 0 and 1 gives empty, Lupa2, Lupa1, the order openView() wants.
void CloseupRoom20_3::clickSlot(int k) {
    if (selSlot_ >= 0) {
        if (slots_[selSlot_] != slots_[k]) std::swap(slots_[selSlot_], slots_[k]);
        play("SFXRoom2Lock");
        selSlot_ = -1;
        for (auto* m : slotMark_) m->setVisible(false);
    } else if (!slots_[k].empty()) {
        selSlot_ = k;
        for (int i = 0; i < 3; ++i) slotMark_[i]->setVisible(i == k);
    }
    placeLenses();
}

void CloseupRoom20_3::placeLenses() {
    for (int k = 0; k < 3; ++k) {
        if (slots_[k].empty()) continue;
        rt::DisplayObject* lens = slots_[k] == "ItemLupa1" ? lens1_ : lens2_;
        // Centres the lens on its slot whatever their widths; an empty slot moves nothing.
        lens->setX(slotBtn_[k]->x() + slotBtn_[k]->width() / 2 - lens->width() / 2);
    }
}

void CloseupRoom20_3::clickDigit(char row, int digit, rt::DisplayObject& btn) {
    play("SFXRoom3BoxClick");
    int& next = row == 'b' ? nextB_ : nextA_;
    int place = next;
    digits_[place] = digit;
    // Each row overwrites its own two places in turn, so its last two presses count and no reset
    // is needed. Pressing 1, 6, 7 on the b row leaves 7 and 6 in places 0 and 1.
    next = row == 'b' ? 1 - next : 5 - next;  // 0,1,0,... on the b row; 2,3,2,... on the a row
    // Either order is accepted, because which of the two places comes first depends on how many
    // presses went before.
    auto pair = [this](int i, int x, int y) {
        return (digits_[i] == x && digits_[i + 1] == y) || (digits_[i] == y && digits_[i + 1] == x);
    };
    codeOpen_ = pair(0, 6, 7) && pair(2, 3, 5);
    if (codeOpen_) {
        play("SFXRoom16Statue");
        codeLight_->setVisible(true);
        // With the digits disabled no later press can work out codeOpen_ afresh and turn it off.
        for (auto* b : digitBtns_) b->setMouseEnabled(false);
    }
    codeMark_[place]->setX(btn.x() + btn.width() / 2 - codeMark_[place]->width() / 2);
}

void CloseupRoom20_3::openView() {
    // Opening the view is also the way to start the drawing over: lines, path, counts and the
    // wrong mark are dropped together so that they keep agreeing.
    ink_->graphics().clear();
    path_.clear();
    lines_.clear();
    degree_.fill(0);
    wrong_ = false;
    view->setVisible(true);
    // Runs until the blur is gone; the slots are then locked, so the lenses stay in the right
    // order.
    if (blur_->visible() && slots_[1] == "ItemLupa2" && slots_[2] == "ItemLupa1") {
        blur_->setVisible(false);
        for (auto* s : slotBtn_) s->setMouseEnabled(false);
    }
    stars_->setVisible(codeOpen_);
}

void CloseupRoom20_3::clickStar(int n) {
    if (drawn_ || !selected("ItemPenPaper")) return;
    path_.push_back(n);
    if (path_.size() >= 2) {
        int prev = path_[path_.size() - 2];
        rt::DisplayObject* a = star_[prev - 1];
        rt::DisplayObject* b = star_[n - 1];
        ink_->graphics().line(a->x(), a->y(), b->x(), b->y(), 2, 0xffffff, 0.8);
        std::pair<int, int> line{std::min(prev, n), std::max(prev, n)};
        // Pairs are stored smaller number first, so 7 to 2 and 2 to 7 are one line. Retracing a
        // line or clicking the same star twice changes neither the set nor the counts.
        if (prev != n && !lines_.count(line)) {
            lines_.insert(line);
            ++degree_[prev];
            ++degree_[n];
        }
    }
    // A star outside the figure, such as 3, spoils the drawing until the view is opened again. A
    // wrong line between two figure stars, such as 1 to 4, does not set the mark but stays in
    // lines_ and blocks the match.
    if (!inFigure(n)) wrong_ = true;
    // Only the set of lines matters, not the route: 1, 2, 4, 5, 6, 7, 2 works, and so does the
    // reverse. The counts are those kFigure gives; star 2 has three lines, to 1, 4 and 7.
    bool complete = !wrong_ && lines_ == kFigure && degree_[1] == 1 && degree_[2] == 3;
    for (int s : {4, 5, 6, 7}) complete = complete && degree_[s] == 2;
    if (!complete) return;
    drawn_ = true;
    removeItem("ItemPenPaper");
    pickUpAt(*stars_, "ItemPaper", {600, 180});
    // The stars lend their place to the pick up but must stay on show afterwards, as the drawn
    // lines are their children.
    stars_->setVisible(true);
    for (auto* s : star_) s->setMouseEnabled(false);
}

}  // namespace museum
