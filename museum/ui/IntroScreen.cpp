/*
 * Runs one prompt screen in several roles: tutorial, help with hints, rating request and praise.
 * Each start method picks the visible buttons, calls show to replay the entrance, then sets the
 * text. The clip's frame number drives all the animation through pose, which computes each part
 * from the frame alone. The tutorial moves through onClick2, and hints advance one level per press
 * in nextHint. The screen leaves either by the fade in close or at once in showSpots.
 */
#include "museum/ui/IntroScreen.h"

#include <cmath>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Hints.h"
#include "museum/Main.h"
#include "museum/Room.h"
#include "museum/SceneParts.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/TextField.h"

namespace museum {

RT_REGISTER_CLASS("museum.ui.IntroScreen", IntroScreen)

IntroScreen::IntroScreen(rt::Runtime& runtime) : rt::Clip(runtime.clock), rt_(runtime) {
    rt_.art->populate(*this, "IntroScreen");
    // The entrance plays once for each show; after that only the part from kLoopStart repeats.
    addFrameScript(kLastFrame, [this] { gotoAndPlay(kLoopStart); });
    selector_ = part(*this, "selector");
    selector_->setVisible(false);
    // The selector lies over the things the player is to press, so neither it nor its children may
    // catch the click.
    selector_->setMouseEnabled(false);
    selector_->setMouseChildren(false);
    watchBtn_ = part(*this, "watchBtn");
    closeBtn_ = part(*this, "closeBtn");
    rateBtn_ = part(*this, "rateBtn");
    watchBtn_->setVisible(false);
    closeBtn_->setVisible(false);
    hintCard_ = part(*this, "hintCard");
    hintCard_->setVisible(false);
    auto& card = *part<rt::Container>(*this, "hintCard");
    hintBtn_ = part(card, "hintBtn");
    subs_ += hintBtn_->on(rt::EventType::Click, [this](rt::Event&) {
        nextHint();
        FXSounds::doPlay("Click");
    });
    subs_ += part(card, "spotsBtn")->on(rt::EventType::Click, [this](rt::Event&) {
        FXSounds::doPlay("Click");
        showSpots();
    });
    spots_ = std::make_unique<SpotRings>(rt_);
    subs_ += watchBtn_->on(rt::EventType::Click, [](rt::Event&) {
        if (Main::_instance && Game::_instance) Main::_instance->walktrough->playVideo(Game::_instance->currentRoom);
    });
    subs_ += closeBtn_->on(rt::EventType::Click, [this](rt::Event&) { close(); });
    subs_ += rateBtn_->on(rt::EventType::Click, [this](rt::Event&) {
        if (Main::_instance) Main::_instance->rateNowClick();
        close();
    });
    narrator_ = getChildByName("narrator");
    if (auto* n = dynamic_cast<rt::Container*>(narrator_)) {
        head_ = n->find("head");
        hand_ = n->find("hand");
        eyes_ = dynamic_cast<rt::Clip*>(n->find("eyes"));
        mouth_ = dynamic_cast<rt::Clip*>(n->find("mouth"));
        // The resting place is kept because pose sets positions as offsets from it; working from
        // the current position would let the figure drift.
        narratorX_ = narrator_->x();
        narratorY_ = narrator_->y();
    }
    panel_ = getChildByName("back");
    cue_ = part(*this, "tapCue");
    cue_->setVisible(false);
    if (auto* box = dynamic_cast<rt::Container*>(getChildByName("introText"))) {
        auto* t1 = box->getChildByName("text1");
        auto* t2 = box->getChildByName("text2");
        // The distance between the two text fields comes from the art, and layoutText keeps it
        // when it moves them.
        if (t1 && t2) text2Dy_ = t2->y() - t1->y();
    }
    setOnEnterFrame([this](int f) { pose(f); });
    if (auto* sel = dynamic_cast<rt::Clip*>(selector_)) sel->play();
    gotoAndStop(1);
}

void IntroScreen::pose(int f) {
    // Entrance (1-54): the figure glides in and the speech panel pops open.
    // Loop (55-162): a slow float, talking while the text is fresh, a wave and a blink.
    if (narrator_) {
        if (f <= 54) {
            double k = std::min(1.0, f / 24.0);
            // Fast at first, then slowing: at frame 12 k is 0.5 and e 0.75, so the figure is 45
            // left of its place, which it reaches at frame 24.
            double e = 1 - (1 - k) * (1 - k);
            narrator_->setX(narratorX_ - 180 * (1 - e));
            narrator_->setY(narratorY_);
        } else {
            narrator_->setX(narratorX_);
            // One full wave takes 108 frames, the length of the loop, so the jump back from 162 to
            // 55 does not show.
            narrator_->setY(narratorY_ + 5 * std::sin((f - 55) * 2 * M_PI / 108.0));
        }
    }
    // The speech panel pops open early in the entrance; its text and buttons
    // follow once it has its full size, so no text ever sticks out of it.
    double pop = f >= 55 ? 1.0 : std::clamp((f - kPanelOpens) / double(kPanelGrows), 0.0, 1.0);
    // Grows from 0.2 to full size with the same slowing curve; halfway through, the scale is
    // already 0.8.
    if (panel_) panel_->setScale(0.2 + 0.8 * (1 - (1 - pop) * (1 - pop)));
    double textIn = f >= 55 ? 1.0 : std::clamp((f - kPanelOpens - kPanelGrows) / 5.0, 0.0, 1.0);
    for (auto* o : {getChildByName("introText"), watchBtn_, closeBtn_, rateBtn_, hintCard_})
        if (o) o->setAlpha(textIn);
    // In the loop the cue pulses between 0.4 and 1, three times per round.
    if (cue_) cue_->setAlpha(textIn * (f >= 55 ? 0.7 + 0.3 * std::cos((f - 55) * 2 * M_PI / 36.0) : 1.0));
    if (head_) head_->setRotation(f >= 55 ? 4 * std::sin((f - 55) * 2 * M_PI / 54.0) : 0);
    if (hand_) {
        bool waving = f >= 40 && f <= 90;
        hand_->setRotation(waving ? 18 * std::sin((f - 40) * 2 * M_PI / 16.0) : 0);
    }
    // Frames 50 to 53 of every 54 close a blink, so it comes twice in each loop, at 104 and 158.
    if (eyes_) eyes_->gotoAndStop((f % 54 >= 50) ? 2 : 1);
    // Integer division switches the mouth every four frames: frame 2 for 32 to 35, frame 1 for 36
    // to 39.
    if (mouth_) mouth_->gotoAndStop((f >= 30 && f <= 110 && (f / 4) % 2 == 0) ? 2 : 1);
}

// Turned off, the prompt stays in view but takes no clicks itself, leaving them to what lies under
// it.
void IntroScreen::takePointer(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void IntroScreen::setText(const std::string& t) {
    // Kept because layoutText overwrites the first field while measuring and needs the full text
    // to put back.
    text_ = t;
    if (auto* box = dynamic_cast<rt::Container*>(getChildByName("introText"))) {
        if (auto* t1 = dynamic_cast<rt::TextField*>(box->getChildByName("text1"))) t1->setText(t);
        if (auto* t2 = dynamic_cast<rt::TextField*>(box->getChildByName("text2"))) t2->setText(t);
    }
    layoutText();
}

void IntroScreen::layoutText() {
    auto* box = dynamic_cast<rt::Container*>(getChildByName("introText"));
    if (!box || !panel_) return;
    auto* t1 = dynamic_cast<rt::TextField*>(box->getChildByName("text1"));
    auto* t2 = dynamic_cast<rt::TextField*>(box->getChildByName("text2"));
    if (!t1 || !t2) return;
    // Line breaks at either end (the hint starts with one) take no room of their own.
    std::size_t first = text_.find_first_not_of('\n');
    // For a text of one line break and a word, first is 1: the word alone is measured, and leading
    // remembers the one break.
    std::size_t last = text_.find_last_not_of('\n');
    // Text that is empty or all line breaks is measured as a single space, as there is no first
    // character to cut from.
    std::string shown = first == std::string::npos ? std::string(" ") : text_.substr(first, last - first + 1);
    std::size_t leading = first == std::string::npos ? 0 : first;

    rt::TextStyle st = t1->style();
    st.align = rt::TextStyle::Align::Left;
    t1->setStyle(st);
    // A sample gives the height of one line. If that is 20, anything under 30 counts as one line
    // and is centred; two lines are set left.
    t1->setText("Ag");
    double line = t1->textHeight();
    t1->setText(shown);
    double h = t1->textHeight();
    bool oneLine = h < line * 1.5;
    for (auto* t : {t1, t2}) {
        rt::TextStyle s = t->style();
        s.align = oneLine ? rt::TextStyle::Align::Center : rt::TextStyle::Align::Left;
        t->setStyle(s);
        t->setText(text_);
    }
    // The face of the panel at its full size, less the button row when one shows.
    double scale = panel_->scaleY();
    // pose may have the panel as small as 0.2 at this moment, so it is measured at 1 and put
    // straight back.
    panel_->setScale(1);
    rt::Rect face = panel_->bounds(this);
    panel_->setScale(scale);
    double top = face.y + kPanelRim, bottom = face.y + face.h - kPanelRim - kPanelShadow;
    // Only buttons already visible count, so callers must set button visibility before setText;
    // nothing lays the text out again later.
    for (auto* b : {watchBtn_, rateBtn_})
        if (b->visible()) bottom = std::min(bottom, b->bounds(this).y - 2);
    // With top 100, bottom 300, height 40 and one leading break of 20, y is 160: the break fills
    // 160 to 180 and the visible text is centred on 200.
    double y = (top + bottom) / 2 - h / 2 - static_cast<double>(leading) * line;
    t1->setY(y);
    t2->setY(y + text2Dy_);
}

void IntroScreen::showCue(bool on) {
    if (cue_) cue_->setVisible(on);
}

// Undoes what close leaves behind, the zero alpha and the closing flag. It also hides the hint
// card, so showHelp has to show that afterwards.
void IntroScreen::show() {
    closing_ = false;
    hintCard_->setVisible(false);
    setAlpha(1);
    setVisible(true);
    gotoAndPlay(1);
}

void IntroScreen::startTutorial() {
    rateBtn_->setVisible(false);
    watchBtn_->setVisible(false);
    closeBtn_->setVisible(false);
    show();
    actionsDone = 0;
    tutorialStage = 0;
    selector_->setPosition(117.8, 286.55);
    setText(kTexts[0]);
    showCue(true);
    takePointer(true);
    // Held in its own subscription, which close and showSpots reset, so later clicks on the screen
    // no longer reach the tutorial.
    advanceSub_ = on(rt::EventType::Click, [this](rt::Event&) { onClick2(); });
}

// Stages 0 and 5 move on at the next call. Stages 1 to 4 also wait until actionsDone equals the
// stage number, so a call that comes too early changes nothing.
void IntroScreen::onClick2() {
    if (tutorialStage == 0) {
        tutorialStage = 1;
        setText(kTexts[1]);
        showCue(false);
        // From here the player acts in the game itself, with the selector marking the place.
        takePointer(false);
        selector_->setVisible(true);
    } else if (tutorialStage == 1 && actionsDone == 1) {
        setText(kTexts[2]);
        takePointer(false);
        selector_->setPosition(530, 260);
        selector_->setVisible(true);
        tutorialStage = 2;
    } else if (tutorialStage == 2 && actionsDone == 2) {
        tutorialStage = 3;
        setText(kTexts[3]);
        selector_->setPosition(60, 500);
        selector_->setVisible(true);
    } else if (tutorialStage == 3 && actionsDone == 3) {
        tutorialStage = 4;
        setText(kTexts[4]);
        takePointer(false);
        selector_->setPosition(330, 285);
        selector_->setVisible(true);
    } else if (tutorialStage == 4 && actionsDone == 4) {
        tutorialStage = 5;
        setText(kTexts[5]);
        showCue(true);
    } else if (tutorialStage == 5) {
        tutorialStage = 6;
        close();
    }
}

void IntroScreen::showHelp() {
    rateBtn_->setVisible(false);
    if (parent()) parent()->addChild(self());
    show();
    selector_->setVisible(false);
    watchBtn_->setVisible(true);
    closeBtn_->setVisible(true);
    takePointer(true);
    showCue(false);
    setText(kHint);
    if (Main::_instance) Main::_instance->addChild(self());
    // The written hints go on where they were while the player stays in the room.
    Game* game = Game::_instance;
    Room* room = game ? game->room.get() : nullptr;
    if (room != hintRoom_) {
        hintRoom_ = room;
        hintStep_ = 0;
        // Minus one means no hint has been asked for in this room; the intro text stands until
        // then, and later the card keeps the last hint shown.
        hintLevel_ = -1;
    }
    const HintBook* book = room ? hintsFor(rt_, room->id()) : nullptr;
    hintBtn_->setVisible(book != nullptr);
    if (!book) setHintText(kNoHints);
    else if (hintLevel_ < 0) setHintText(kHintsIntro);
    hintCard_->setVisible(true);
}

void IntroScreen::setHintText(const std::string& t) {
    part<rt::TextField>(*static_cast<rt::Container*>(hintCard_), "hintText")->setText(t);
}

// Repeated presses on one unsolved step give the nudge, the place, the answer, and then the answer
// again. When offeredStep names another step, the next press starts over with that step's nudge.
void IntroScreen::nextHint() {
    Game* game = Game::_instance;
    Room* room = game ? game->room.get() : nullptr;
    const HintBook* book = room ? hintsFor(rt_, room->id()) : nullptr;
    if (!book) return;
    std::size_t step = offeredStep(*book, *room);
    if (step >= book->steps.size()) {
        // Storing the index past the end makes any step offered later count as new.
        hintStep_ = step;
        setHintText(kAllDone);
        return;
    }
    if (step != hintStep_ || hintLevel_ < 0) {
        hintStep_ = step;
        hintLevel_ = 0;
    } else if (hintLevel_ < 2) {
        ++hintLevel_;
    }
    const HintStep& s = book->steps[step];
    setHintText(hintLevel_ == 0 ? s.nudge : hintLevel_ == 1 ? s.where : s.answer);
}

void IntroScreen::showSpots() {
    Game* game = Game::_instance;
    Room* room = game ? game->room.get() : nullptr;
    // The prompt steps aside at once, so nothing covers the rings.
    closing_ = false;
    watchBtn_->setVisible(false);
    advanceSub_.reset();
    closeSub_.reset();
    // A fade begun by close may still be running; the screen is hidden here without it.
    rt_.clock->killTweensOf(this);
    setVisible(false);
    stop();
    if (room && Main::_instance) spots_->show(*room, *Main::_instance);
}

int IntroScreen::spotsShown() const { return spots_->shown(); }

void IntroScreen::startRate() {
    if (parent()) parent()->addChild(self());
    watchBtn_->setVisible(false);
    closeBtn_->setVisible(true);
    rateBtn_->setVisible(true);
    show();
    selector_->setVisible(false);
    takePointer(true);
    showCue(false);
    setText(kRate);
}

void IntroScreen::startPraise() {
    rateBtn_->setVisible(false);
    watchBtn_->setVisible(false);
    closeBtn_->setVisible(false);
    show();
    selector_->setVisible(false);
    takePointer(true);
    showCue(true);
    setText(kPraise);
    // The whole screen acts as the close button here, and dismiss takes this subscription as a
    // sign that the prompt may be closed.
    closeSub_ = on(rt::EventType::Click, [this](rt::Event&) { close(); });
}

// Returns true only if it started a close. A hidden or already closing prompt is refused, and so
// is the tutorial, which has neither a close subscription nor a visible close button.
bool IntroScreen::dismiss() {
    if (!visible() || alpha() <= 0 || closing_) return false;
    if (!closeSub_.active() && !closeBtn_->visible()) return false;
    close();
    return true;
}

void IntroScreen::close() {
    // Stays set until show, so dismiss cannot start a second fade.
    closing_ = true;
    watchBtn_->setVisible(false);
    // Detached after this dispatch: the handler that called close may be one of them.
    auto* clock = rt_.clock;
    // The fade's callback holds no ownership: if the screen is gone by then, it does nothing.
    std::weak_ptr<rt::DisplayObject> me = weak_from_this();
    advanceSub_.reset();
    closeSub_.reset();
    rt::TweenOptions o;
    o.ease = rt::Ease::QuadOut;
    o.onComplete = [me] {
        if (auto s = me.lock()) {
            s->setVisible(false);
            static_cast<IntroScreen*>(s.get())->stop();  // nothing to animate while hidden
        }
    };
    clock->tween(self(), kFadeSeconds, {{rt::Prop::Alpha, 0}}, o);
}

}  // namespace museum
