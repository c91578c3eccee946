#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace rt {
class Clip;
}

namespace museum {

class Closeup;

enum class RoomState { Play, Over };

// What using the selected item does to it.
enum class Use { Consume, Keep };

// The base of the twenty room classes: closeups created by name, presses bound
// by name, closeups opened by their "closeup_btn_K" buttons, the back button,
// the zoom in and out, and completion. It also holds the puzzle moves every
// room repeats (taking items, using the selected one, delays, loops, drags), so
// that a room is only its own rules and its art.
//
// Room classes derive from RoomClass<RoomN> (RoomClass.h) and follow one
// construction protocol: set roomId and numCloseups, load the art, declare
// their items and sounds, then call their own init(), which runs the base
// init(), binds their presses, sets the start state, sets alpha 0 and calls
// showMe().
//
// Everything a room starts (delayed calls, intervals, tweens, stage listeners,
// looping sounds) belongs to the room: takeDown() ends all of it when the game
// leaves the room, and no callback of a left room runs again.
class Room : public rt::Container {
public:
    static constexpr double kZoomSeconds = 0.8;
    static constexpr double kBackX = 48, kBackY = 507;
    static constexpr int kLoopForever = 9999;

    explicit Room(rt::Runtime& runtime);
    ~Room() override;

    std::vector<std::shared_ptr<Closeup>> closeups;
    double zoom = 0;

    // Closeup k (1-based) as its own class; a wrong k or class is a clear error.
    template <class C> C& closeup(int k) const {
        C* c = dynamic_cast<C*>(closeupAt(k));
        if (!c) wrongCloseup(k);
        return *c;
    }
    Closeup* closeupAt(int k) const;

    // Zoom-in (the room's alpha is 0 when it is called).
    void showMe();
    // The exit was used: freeze, record progress, zoom out, next room.
    void roomReady();
    // End of the zoom-out: the game moves on.
    void zoomDone();
    // Disposes the zoom snapshot, if any.
    virtual void zoomDone2();
    virtual void addBackButton();
    virtual void removeBackButton();
    // Closes every open closeup and removes the back button.
    virtual void goBack();

    // Opens closeup k (1-based) over the room, with the back button.
    void openCloseup(int k);
    // Closes what is open (through goBack) and opens closeup k.
    void switchToCloseup(int k);

    // The game leaves the room: its scheduled work, stage listeners and looping
    // sounds end, and its presses are ignored. Safe to call more than once.
    virtual void takeDown();
    // A room taken down and off the display lets the pixels of its drawings go.
    void letPixelsGo();
    bool live() const { return live_; }
    // Whether presses in the room and its closeups still count.
    bool playing() const { return live_ && roomState == RoomState::Play; }

    // --- Puzzle moves -------------------------------------------------------

    // Takes an item from a scene object: if the inventory has a free slot the
    // item flies in from the object's stage position plus offset, and the object
    // (with any copies listed in alsoHide) is hidden and stops reacting. With
    // every slot taken nothing is taken: the object stays, the panel shakes, and
    // false is returned.
    bool pickUp(rt::DisplayObject& obj, const std::string& type, rt::Point offset = {},
                std::initializer_list<rt::DisplayObject*> alsoHide = {});
    // The same, the flight starting at another object's stage position plus offset.
    bool pickUpNear(rt::DisplayObject& obj, const std::string& type, const rt::DisplayObject& from, rt::Point offset = {},
                    std::initializer_list<rt::DisplayObject*> alsoHide = {});
    // The same, the flight starting at a stage point.
    bool pickUpAt(rt::DisplayObject& obj, const std::string& type, rt::Point stagePoint,
                  std::initializer_list<rt::DisplayObject*> alsoHide = {});
    // A pick-up that gives two items at once (only with two free slots).
    bool pickUp2(rt::DisplayObject& obj, const std::string& type1, const std::string& type2, rt::Point offset = {},
                 std::initializer_list<rt::DisplayObject*> alsoHide = {});

    // Is this item type the selected one?
    bool selected(const std::string& type) const;
    // Uses the selected item: only when `type` is selected. Then the item is
    // removed (Use::Consume) or kept, the sound (if any) plays, and true is
    // returned; with anything else selected nothing happens.
    bool use(const std::string& type, Use mode, const std::string& sound = {});
    // Removes every item of a type from the inventory.
    void removeItem(const std::string& type);

    // Plays one of the room's sounds.
    void play(const std::string& sound, double level = 1);
    // The same, starting offsetMs into the sound, with the sound bank's loop count.
    void playFrom(const std::string& sound, double offsetMs, int loops = 0, double level = 1);
    // Starts a sound looping until stopLoop() or until the room is left.
    void loop(const std::string& sound, double level = 1);
    void stopLoop(const std::string& sound);

    // Runs fn once after `seconds`, unless the room is left first.
    rt::Clock::Id after(double seconds, std::function<void()> fn);
    // Runs fn every `ms` milliseconds until cancelled or the room is left.
    rt::Clock::Id every(double ms, std::function<void()> fn);
    void cancel(rt::Clock::Id id);
    // The guard that ties other scheduled work (tweens) to the room.
    std::weak_ptr<void> guard() const { return scope_.guard(); }

    // Stage-wide pointer listeners that end with the room (drags).
    using ListenerId = std::uint64_t;
    ListenerId listenStage(rt::EventType type, rt::Handler fn);
    void unlisten(ListenerId id);

    // A short wiggle of an object: the player is told this does nothing (yet).
    void wiggle(rt::DisplayObject& obj);

    // A clip that steps to its next frame, the last one wrapping to the first.
    static void stepFrame(rt::Clip& clip, int frames);
    // Hides an object that was taken or used up and stops it reacting.
    static void takeAway(rt::DisplayObject& obj);
    // A scene object that only pictures a state (an opened lid, a green lamp):
    // it never takes a press, so whatever lies under it still reacts.
    static rt::DisplayObject* picture(const rt::Container& owner, const std::string& name);

    // Everything bound to take presses in the room and its closeups (the glowing
    // targets too), in binding order: what the hint overlay's spots come from.
    const std::vector<rt::DisplayObject*>& pressables() const { return clickables; }
    void notePressable(rt::DisplayObject& obj) { clickables.push_back(&obj); }

    int id() const { return roomId; }
    RoomState state() const { return roomState; }
    rt::DisplayObject* backButton() const { return backBtn.get(); }
    rt::Runtime& runtime() const { return rt_; }
    const std::vector<std::string>& itemTypes() const { return items_; }
    const std::vector<std::string>& soundNames() const { return sounds_; }

    // The room whose closeups are being built (their constructors find it here).
    static Room* building() { return building_; }

protected:
    // Base init: closeups, the closeup buttons, visible.
    void init();

    // Binds a press (pointer down) on the named scene object of the room to fn.
    // The press counts while the room plays and acceptsPress() lets it through;
    // fn sees the bound object as e.currentTarget.
    void onPress(const std::string& name, std::function<void(rt::Event&)> fn);
    void onPress(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn);
    // Rooms that gate presses (room 1's tutorial) say here which ones count.
    virtual bool acceptsPress(const rt::DisplayObject& pressed) const { return true; }

    // The item types this room (with its closeups) gives and takes, and the
    // sounds it plays: checked against the item pictures and the sound bank
    // when the room is built, and every move above must use one of them.
    void declare(std::initializer_list<const char*> items, std::initializer_list<const char*> sounds);

    int roomId = 0;
    int numCloseups = 0;
    std::vector<rt::DisplayObject*> clickables;  // bound objects of the room and its closeups, in binding order
    std::shared_ptr<rt::DisplayObject> backBtn;
    RoomState roomState = RoomState::Play;
    rt::Clock::Id zoomTween = 0;
    std::shared_ptr<rt::Bitmap> zoomShot;

    rt::Runtime& rt_;
    rt::Subscriptions subs_;

private:
    friend class Closeup;
    void applyZoom();
    std::shared_ptr<rt::Bitmap> snapshot();
    void checkDeclared() const;
    const std::string& item(const std::string& type) const;
    const std::string& sound(const std::string& name) const;
    bool takeInto(rt::DisplayObject& obj, const std::vector<std::string>& types, rt::Point stagePoint,
                    std::initializer_list<rt::DisplayObject*> alsoHide);
    [[noreturn]] void wrongCloseup(int k) const;

    rt::Scope scope_;
    rt::Subscription backSub_;
    bool live_ = true;
    bool pixelsGone_ = false;
    std::vector<std::string> items_, sounds_;
    std::set<std::string> loops_;
    std::map<ListenerId, rt::Subscription> stageSubs_;
    ListenerId nextListener_ = 0;
    std::set<const rt::DisplayObject*> wiggling_;
    static Room* building_;
};

}  // namespace museum
