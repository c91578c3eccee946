#pragma once
#include <memory>
#include <string>

#include "museum/Spots.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"

namespace museum {

// The narrator overlay: an animated figure with a speech text, over the play
// screen. Modes: the guided tutorial of room 1, the hint (with a button that
// plays the room's walkthrough), the rating prompt of room 4 and the praise
// of room 8. The overlay is a clip of 162 frames: 1-54 play once as the
// entrance, 55-162 repeat while it is shown.
class IntroScreen : public rt::Clip {
public:
    static constexpr int kLoopStart = 55;
    static constexpr int kLastFrame = 162;
    static constexpr double kFadeSeconds = 2.0;
    // The entrance: the speech panel grows from frame kPanelOpens for
    // kPanelGrows frames; its text and buttons fade in after it.
    static constexpr int kPanelOpens = 4;
    static constexpr int kPanelGrows = 14;
    static constexpr double kPanelRim = 8;     // the panel's frame around its text area
    static constexpr double kPanelShadow = 5;  // the panel's drop shadow below it

    static constexpr const char* kTexts[] = {
        "Welcome to my museum, stranger! Let me show you how things work around here!",
        "First, tap on this statue to zoom in.",
        "Great! Now take the screwdriver.",
        "Good job! Press Back to return to the main screen.",
        "Tap on the security panel.",
        "Look around the room and see what other items you can find and use. Good Luck!",
    };
    static constexpr const char* kUseScrewdriver = "Now use the screwdriver on the security panel.";
    static constexpr const char* kHint = "\nStuck? Get hints from the walkthrough!";
    static constexpr const char* kRate = "How do you like the game so far?";
    static constexpr const char* kPraise = "I believe in you, you can escape this place, something I can only dream of!";
    // The written hints under the hint prompt.
    static constexpr const char* kHintsIntro = "Stuck? Tap Hint for a nudge, and again for more.";
    static constexpr const char* kNoHints = "There are no written hints for this room yet: the walkthrough shows the way.";
    static constexpr const char* kAllDone = "You have done everything this room asks: the way out is open!";

    explicit IntroScreen(rt::Runtime& runtime);

    int tutorialStage = 0;
    int actionsDone = 0;

    void startTutorial();
    // Advances the tutorial (a click on the overlay, or room 1 after an action).
    void onClick2();
    void showHelp();
    void startRate();
    void startPraise();
    void setText(const std::string& t);
    // The Back key: closes the overlay the way its own close does, where the mode has
    // one (the hint and rating prompts' close button, the praise's click). False when
    // there is nothing to close: hidden, already fading, or the tutorial (which ends
    // only by its own steps).
    bool dismiss();
    // Whether the overlay and its children take presses.
    void takePointer(bool on);
    bool takesPointer() const { return mouseEnabled(); }

    // The written hints (hint mode): the next text of the first step of the room's
    // solution not done yet; the step's nudge, then where to look, then the answer.
    void nextHint();
    // The spots: the prompt goes and rings show where a tap still does something.
    void showSpots();
    // Rings shown now.
    int spotsShown() const;

    rt::DisplayObject* selector() const { return selector_; }
    const std::string& text() const { return text_; }

private:
    void show();
    void close();
    void pose(int frame);
    // Places the speech in the panel: a one-line text centred, longer ones
    // block-centred from the left margin, above the panel's button if one shows.
    void layoutText();
    // The "tap to continue" cue, shown while a click on the overlay goes on.
    void showCue(bool on);

    rt::Runtime& rt_;
    rt::DisplayObject* selector_ = nullptr;
    rt::DisplayObject* watchBtn_ = nullptr;
    rt::DisplayObject* closeBtn_ = nullptr;
    rt::DisplayObject* rateBtn_ = nullptr;
    rt::Subscriptions subs_;
    rt::Subscription advanceSub_;  // tutorial: a click advances
    rt::Subscription closeSub_;    // praise: a click closes
    std::string text_;
    bool closing_ = false;  // the fade of a close is running
    // Hint mode's card: the written hints and the spots button.
    rt::DisplayObject* hintCard_ = nullptr;
    rt::DisplayObject* hintBtn_ = nullptr;
    const void* hintRoom_ = nullptr;  // the room the hint state belongs to
    std::size_t hintStep_ = 0;
    int hintLevel_ = -1;  // -1: nothing shown yet, 0 nudge, 1 where, 2 answer
    std::unique_ptr<SpotRings> spots_;
    void setHintText(const std::string& t);
    // The figure's parts, posed frame by frame.
    rt::DisplayObject* narrator_ = nullptr;
    rt::DisplayObject* head_ = nullptr;
    rt::DisplayObject* hand_ = nullptr;
    rt::Clip* eyes_ = nullptr;
    rt::Clip* mouth_ = nullptr;
    rt::DisplayObject* panel_ = nullptr;
    rt::DisplayObject* cue_ = nullptr;
    double text2Dy_ = 0;  // the shadow copy's offset below the text
    double narratorX_ = 0, narratorY_ = 0;
};

}  // namespace museum
