#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"

namespace museum {

// The base of the twenty room classes: closeups created by name, one press
// handler for the clickables, closeups opened by "closeup_btn_K" presses, the
// back button, the zoom in and out, and completion.
//
// Room classes follow one construction protocol: store _instance, set roomId
// and numCloseups, load the art, list the clickables, then call their own
// init(), which runs the base init(), sets the start state, sets alpha 0 and
// calls showMe().
class Room : public rt::Container {
public:
    static constexpr double kZoomSeconds = 0.8;
    static constexpr double kBackX = 48, kBackY = 507;

    explicit Room(rt::Runtime& runtime);
    ~Room() override;

    std::vector<std::shared_ptr<rt::Container>> closeups;
    double zoom = 0;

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

    // Takes an item from a scene object: if the inventory has a free slot the
    // item flies in from (x, y) and the object is hidden and stops reacting (with
    // any copies listed in alsoHide). With every slot taken nothing is taken: the
    // object stays, the panel shakes, and false is returned.
    bool pickUp(rt::DisplayObject& obj, const std::string& type, int x, int y,
                std::initializer_list<rt::DisplayObject*> alsoHide = {});
    // The same for a pick-up that gives two items at once.
    bool pickUp2(rt::DisplayObject& obj, const std::string& type1, const std::string& type2, int x, int y,
                 std::initializer_list<rt::DisplayObject*> alsoHide = {});

    int id() const { return roomId; }
    const std::string& state() const { return roomState; }
    rt::DisplayObject* backButton() const { return backBtn.get(); }
    rt::Runtime& runtime() const { return rt_; }
    const rt::Scope& scope() const { return scope_; }

protected:
    // Base init: closeups, press handlers, visible.
    void init();
    // Base press handling: opens the closeup a "closeup_btn_K" name asks for.
    virtual void itemClicked(rt::Event& e);
    // Hides an object that was taken and stops it reacting.
    static void takeAway(rt::DisplayObject& obj);

    int roomId = 0;
    int numCloseups = 0;
    std::vector<rt::DisplayObject*> clickables;
    std::shared_ptr<rt::DisplayObject> backBtn;
    std::string roomState = "play";
    rt::Clock::Id zoomTween = 0;
    std::shared_ptr<rt::Bitmap> zoomShot;

    rt::Runtime& rt_;
    rt::Scope scope_;  // the room's timers and tweens end with the room
    rt::Subscriptions subs_;

private:
    void applyZoom();
    std::shared_ptr<rt::Bitmap> snapshot();
    rt::Subscription backSub_;
};

}  // namespace museum
