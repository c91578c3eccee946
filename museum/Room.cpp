/*
 * Builds a puzzle room's closeups, routes presses to the room's rules, and zooms the room in and
 * out. A derived room declares its names and calls init(), then showMe() starts the zoom-in.
 * Presses bound with onPress() ask playing() at the moment they happen, until roomReady() sets the
 * state to Over and zooms out, ending in zoomDone(), where the game moves on. Timers and tweens
 * hang on scope_. Once takeDown() turns live_ false, the helpers that start timers, loops, stage
 * listeners or wiggles do nothing.
 */
#include "museum/Room.h"

#include <algorithm>
#include <cmath>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/rooms/Closeup.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/Errors.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Stage.h"

namespace museum {

Room* Room::building_ = nullptr;

namespace {
// A wiggle: a few quick steps left and right, then home again.
constexpr double kWiggle[] = {-1, 1, -0.6, 0.4, 0};  // in steps of the object's width
// A step is 3% of the object's width up to the cap below: a width of 100 gives 3, while a width of
// 200 would give 6 and is held to 4.
constexpr double kWiggleShare = 0.03;
constexpr double kWiggleMax = 4;
// In seconds; the five steps together last 0.25.
constexpr double kWiggleStep = 0.05;

std::string roomName(int id) { return "Room" + std::to_string(id); }
}  // namespace

Room::Room(rt::Runtime& runtime) : rt_(runtime) {}

// A virtual call made here runs Room's own takeDown(), which returns at once if the room was
// already left. The back button hangs on Main, not on the room, so it has to be removed
// explicitly.
Room::~Room() {
    takeDown();
    removeBackButton();
    closeups.clear();  // while the room's own parts still exist for them
}

// The derived room must have set roomId and numCloseups and called declare() by now: the names are
// checked first, before a closeup is created.
void Room::init() {
    checkDeclared();
    closeups.clear();
    struct Building {
        // Restoring the earlier value in the destructor keeps building_ right even when a missing
        // class or a closeup's constructor throws.
        explicit Building(Room* r) : prev(building_) { building_ = r; }
        ~Building() { building_ = prev; }
        Room* prev;
    } building(this);
    // Class names follow from the numbers: roomId 3 with numCloseups 2 asks for
    // museum.rooms.room3::CloseupRoom3_1 and then CloseupRoom3_2. The order matters, because
    // closeup k is later found at index k - 1.
    for (int k = 1; k <= numCloseups; ++k) {
        std::string n = std::to_string(roomId);
        std::string cls = "museum.rooms.room" + n + "::CloseupRoom" + n + "_" + std::to_string(k);
        if (!rt::ClassRegistry::declared().count(cls))
            throw rt::AssetError(roomName(roomId) + " has no code class " + cls);
        closeups.push_back(rt_.classes->createAs<Closeup>(cls));
        rt_.log.line(cls);
    }
    // A closeup without a button of its own is allowed; the room can still open it by calling
    // openCloseup().
    for (int k = 1; k <= numCloseups; ++k)
        if (auto* btn = getChildByName("closeup_btn_" + std::to_string(k))) onPress(*btn, [this, k](rt::Event&) { openCloseup(k); });
    setVisible(true);
}

// Names are added to those already declared, so several calls build up one list.
void Room::declare(std::initializer_list<const char*> items, std::initializer_list<const char*> sounds) {
    for (const char* i : items) items_.emplace_back(i);
    for (const char* s : sounds) sounds_.emplace_back(s);
}

void Room::checkDeclared() const {
    for (const auto& type : items_)
        if (!rt_.classes->has(type)) throw rt::AssetError(roomName(roomId) + " gives an item without a picture: " + type);
    if (!FXSounds::inited) return;  // no sound bank (a bare runtime): nothing to check against
    for (const auto& name : sounds_)
        if (!FXSounds::sounds_.count(name)) throw rt::AssetError(roomName(roomId) + " plays an unknown sound: " + name);
}

// Doubles as a check: callers pass a type through here so that a misspelt one throws instead of
// silently never matching.
const std::string& Room::item(const std::string& type) const {
    auto it = std::find(items_.begin(), items_.end(), type);
    if (it == items_.end()) throw rt::AssetError(roomName(roomId) + " uses an undeclared item: " + type);
    return *it;
}

const std::string& Room::sound(const std::string& name) const {
    auto it = std::find(sounds_.begin(), sounds_.end(), name);
    if (it == sounds_.end()) throw rt::AssetError(roomName(roomId) + " plays an undeclared sound: " + name);
    return *it;
}

// Turns the 1-based k into an index: with three closeups, 3 gives closeups[2], while 0 and 4 give
// null, which closeup() turns into an error.
Closeup* Room::closeupAt(int k) const {
    if (k < 1 || k > static_cast<int>(closeups.size())) return nullptr;
    return closeups[k - 1].get();
}

void Room::wrongCloseup(int k) const {
    throw rt::AssetError(roomName(roomId) + ": closeup " + std::to_string(k) + " is missing or of another class");
}

void Room::onPress(const std::string& name, std::function<void(rt::Event&)> fn) { onPress(*part(*this, name), std::move(fn)); }

// The handler stays bound for good; the conditions are tested on each press, so a finished or left
// room ignores it without unbinding. Binding one object twice lists it twice in clickables.
void Room::onPress(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn) {
    clickables.push_back(&obj);
    subs_ += obj.on(rt::EventType::Press, [this, fn = std::move(fn)](rt::Event& e) {
        if (!playing() || !e.currentTarget || !acceptsPress(*e.currentTarget)) return;
        fn(e);
    });
}

// A number out of range is ignored here, unlike in closeup(), which throws. A closeup that is
// already open stays open beneath the new one; switchToCloseup() closes it first.
void Room::openCloseup(int k) {
    if (k < 1 || k > static_cast<int>(closeups.size())) return;
    if (Game::_instance) Game::_instance->closeExamine();
    addChild(closeups[k - 1]);
    addBackButton();
}

// goBack() comes first because it also removes the back button, which openCloseup() then creates
// anew. With a k out of range, the open closeup is closed and nothing replaces it.
void Room::switchToCloseup(int k) {
    goBack();
    openCloseup(k);
}

void Room::addBackButton() {
    if (backBtn) removeBackButton();
    backBtn = rt_.classes->create("BackButton");
    backBtn->setPosition(kBackX, kBackY);
    // Placed on Main so that the room's scale and alpha do not touch it.
    if (Main::_instance) Main::_instance->addChild(backBtn);
    backSub_ = backBtn->on(rt::EventType::Press, [this](rt::Event&) { goBack(); });
}

void Room::removeBackButton() {
    if (!backBtn) return;
    backSub_.reset();
    backBtn->removeFromParent();
    backBtn.reset();
}

// Closeups leave the display but stay in the closeups list, so one opened again is the same object
// in the state the player left it.
void Room::goBack() {
    for (auto& c : closeups)
        if (c->parent() == this) removeChild(c.get());
    removeBackButton();
}

// live_ is cleared before anything else, so whatever the following calls set off can't schedule
// new work in this room. The bound presses need no unbinding, since playing() is false from here
// on.
void Room::takeDown() {
    if (!live_) return;
    live_ = false;
    // A held item press and an item looked at closely belong to the room on screen.
    if (Inventory::_instance) Inventory::_instance->cancelPress();
    if (Game::_instance && Game::_instance->room.get() == this) Game::_instance->closeExamine();
    scope_.cancelAll();
    stageSubs_.clear();
    for (const auto& name : loops_) FXSounds::doStop(name);
    loops_.clear();
    wiggling_.clear();
    zoomTween = 0;
    // Once the room is off the display, the pixels of its drawings go (those that
    // something shown shares stay); they would be drawn again if it came back.
    rt_.queue.post([room = weak_from_this()] {
        if (auto r = room.lock()) static_cast<Room*>(r.get())->letPixelsGo();
    });
}

// A call that comes while the room is still on stage returns without setting pixelsGone_, so a
// later call can still do the work.
void Room::letPixelsGo() {
    if (live_ || pixelsGone_ || onStage() || !rt_.stage) return;
    pixelsGone_ = true;  // the game may have let them go already, before the posted call
    std::vector<rt::DisplayObject*> parts{this};
    // Closed closeups are not children of the room, so they are listed separately.
    for (auto& c : closeups) parts.push_back(c.get());
    rt::releasePixels(parts, *rt_.stage);
    if (rt_.art) rt_.art->closeUnusedFiles();
}

// Draws the room into a bitmap of 850 by 540 units at the stage's output scale, so that the zoom
// can move one picture. Take it before adding the result to the room, or the picture would contain
// an older copy of itself.
std::shared_ptr<rt::Bitmap> Room::snapshot() {
    double scale = rt_.stage ? rt_.stage->outputScale() : 1.0;
    auto data = std::make_shared<rt::BitmapData>(850, 540, false, 0xff000000, scale);
    data->draw(*this);
    auto bmp = std::make_shared<rt::Bitmap>(data, true);
    bmp->setName("zoomShot");
    return bmp;
}

// Maps zoom 0 to the room at rest and zoom 1 to an invisible room at 5/3 scale. The shift keeps
// the point (425, 270), the middle of the picture, in place: at zoom 0.5 the scale is 1.333 and x
// is about -141.7, so 425 * 1.333 - 141.7 is 425 again.
void Room::applyZoom() {
    double s = 1 + zoom / 1.5;
    setScale(s);
    setAlpha(1 - zoom);
    setX((s - 1) * -425);
    setY((s - 1) * -270);
}

void Room::showMe() {
    zoom = 1;
    applyZoom();
    rt::TweenOptions o;
    o.ease = rt::Ease::QuadOut;
    o.guard = scope_.guard();
    o.onComplete = [this] { zoomDone2(); };
    zoomTween = rt_.clock->tweenValue(1, 0, kZoomSeconds, [this](double v) { zoom = v; applyZoom(); }, o);
    zoomShot = snapshot();
    addChild(zoomShot);
}

// Returns at once without a snapshot, so it can be called both when a zoom ends and when one is
// interrupted.
void Room::zoomDone2() {
    if (!zoomShot) return;
    if (auto& d = zoomShot->bitmapData()) d->dispose();
    zoomShot->removeFromParent();
    zoomShot.reset();
}

void Room::roomReady() {
    auto* host = Main::_instance;
    if (Game::_instance && Game::_instance->intro) Game::_instance->intro->setVisible(false);
    if (host) {
        host->menu->setVisible(false);
        host->options->setVisible(false);
        host->howToPlay->setVisible(false);
        host->walktrough->setVisible(false);
        host->more->setVisible(false);
    }
    if (Game::_instance) Game::_instance->closeExamine();
    if (backBtn) goBack();
    // The picture is taken while the children still show; they are hidden next, and the new
    // snapshot is added after that loop so that it stays visible.
    auto shot = snapshot();
    for (auto& c : children_) c->setVisible(false);
    zoomDone2();  // a zoom-in still running gives way to the zoom-out
    zoomShot = shot;
    addChild(zoomShot);
    rt_.log.line("room ready");
    roomState = RoomState::Over;
    FXSounds::doPlay("Success");
    // Progress moves on just when this room is the one after curChapter(): with curChapter() at 3,
    // room 4 counts and a replayed room 2 does not.
    if (host && roomId == host->curChapter() + 1) host->chapters->chapterComplete();
    zoom = 0;
    // The zoom-in's tween has to go, or two tweens would write zoom in turn.
    if (zoomTween) rt_.clock->clear(zoomTween);
    rt::TweenOptions o;
    o.ease = rt::Ease::QuadIn;
    o.guard = scope_.guard();
    o.onComplete = [this] { zoomDone(); };
    zoomTween = rt_.clock->tweenValue(0, 1, kZoomSeconds, [this](double v) { zoom = v; applyZoom(); }, o);
}

void Room::zoomDone() {
    // Without this reference the room could be destroyed inside gotoNextRoom(), and zoomDone2()
    // would then touch freed members.
    auto self = shared_from_this();  // the game takes this room down meanwhile
    if (Game::_instance) Game::_instance->gotoNextRoom();
    zoomDone2();
}

// --- Puzzle moves ------------------------------------------------------------

void Room::takeAway(rt::DisplayObject& obj) {
    obj.setVisible(false);
    obj.setMouseEnabled(false);
}

rt::DisplayObject* Room::picture(const rt::Container& owner, const std::string& name) {
    rt::DisplayObject* o = part(owner, name);
    o->setMouseEnabled(false);
    o->setMouseChildren(false);
    return o;
}

// Frames count from 1: with 4 frames, frame 1 goes to 1 % 4 + 1 = 2 and frame 4 goes to 4 % 4 + 1
// = 1. frames must not be 0.
void Room::stepFrame(rt::Clip& clip, int frames) { clip.gotoAndStop(clip.currentFrame() % frames + 1); }

bool Room::takeInto(rt::DisplayObject& obj, const std::vector<std::string>& types, rt::Point at,
                      std::initializer_list<rt::DisplayObject*> alsoHide) {
    // Checked before the inventory, so an undeclared type is an error even when there is no room
    // for it.
    for (const auto& t : types) item(t);
    auto* inv = Inventory::_instance;
    // All or nothing: two items with one free slot give neither, and the scene object stays as it
    // was.
    if (!inv || Inventory::freeSlotCount() < static_cast<int>(types.size())) {
        if (inv) inv->refuse();
        return false;
    }
    for (const auto& t : types) Inventory::addItem(t, static_cast<int>(at.x), static_cast<int>(at.y));
    takeAway(obj);
    for (auto* o : alsoHide)
        if (o) takeAway(*o);
    return true;
}

bool Room::pickUp(rt::DisplayObject& obj, const std::string& type, rt::Point offset,
                  std::initializer_list<rt::DisplayObject*> alsoHide) {
    return pickUpNear(obj, type, obj, offset, alsoHide);
}

bool Room::pickUpNear(rt::DisplayObject& obj, const std::string& type, const rt::DisplayObject& from, rt::Point offset,
                      std::initializer_list<rt::DisplayObject*> alsoHide) {
    // The flight starts at the object's origin, not its centre. The offset is added after the
    // conversion, so it is in stage units whatever the object's scale.
    rt::Point p = from.localToGlobal({0, 0});
    return takeInto(obj, {type}, {p.x + offset.x, p.y + offset.y}, alsoHide);
}

bool Room::pickUpAt(rt::DisplayObject& obj, const std::string& type, rt::Point stagePoint,
                    std::initializer_list<rt::DisplayObject*> alsoHide) {
    return takeInto(obj, {type}, stagePoint, alsoHide);
}

bool Room::pickUp2(rt::DisplayObject& obj, const std::string& type1, const std::string& type2, rt::Point offset,
                   std::initializer_list<rt::DisplayObject*> alsoHide) {
    rt::Point p = obj.localToGlobal({0, 0});
    return takeInto(obj, {type1, type2}, {p.x + offset.x, p.y + offset.y}, alsoHide);
}

bool Room::selected(const std::string& type) const { return Inventory::getSelectedType() == item(type); }

bool Room::use(const std::string& type, Use mode, const std::string& snd) {
    if (!selected(type)) return false;
    if (mode == Use::Consume) removeItem(type);
    if (!snd.empty()) play(snd);
    return true;
}

void Room::removeItem(const std::string& type) {
    if (Inventory::_instance) Inventory::_instance->removeItemOfType(item(type));
}

void Room::play(const std::string& name, double level) { FXSounds::doPlay(sound(name), 0, 0, level); }

void Room::playFrom(const std::string& name, double offsetMs, int loops, double level) {
    FXSounds::doPlay(sound(name), offsetMs, loops, level);
}

void Room::loop(const std::string& name, double level) {
    // A loop started after takeDown() has emptied loops_ would have nothing left to stop it.
    if (!live_) return;
    FXSounds::doPlay(sound(name), 0, kLoopForever, level);
    loops_.insert(name);
}

void Room::stopLoop(const std::string& name) {
    // Stops just what loop() started; a sound begun with play() is not in loops_ and is left
    // alone.
    if (!loops_.erase(name)) return;
    FXSounds::doStop(name);
}

// Takes seconds, whereas every() takes milliseconds. The 0 returned by a left room is accepted by
// cancel(), which ignores it.
rt::Clock::Id Room::after(double seconds, std::function<void()> fn) {
    if (!live_) return 0;
    return rt_.clock->delayedCall(seconds, std::move(fn), scope_.guard());
}

rt::Clock::Id Room::every(double ms, std::function<void()> fn) {
    if (!live_) return 0;
    return rt_.clock->setInterval(ms, std::move(fn), scope_.guard());
}

void Room::cancel(rt::Clock::Id id) {
    if (id) rt_.clock->clear(id);
}

Room::ListenerId Room::listenStage(rt::EventType type, rt::Handler fn) {
    if (!live_ || !rt_.stage) return 0;
    // Ids start at 1, which leaves 0 to mean that no listener was added.
    ListenerId id = ++nextListener_;
    stageSubs_.emplace(id, rt_.stage->on(type, std::move(fn)));
    return id;
}

void Room::unlisten(ListenerId id) { stageSubs_.erase(id); }

void Room::wiggle(rt::DisplayObject& obj) {
    // A second wiggle during the first would take a shifted position for the object's home and
    // leave it there.
    if (!live_ || wiggling_.count(&obj)) return;
    rt::Rect box = obj.bounds(&obj);
    if (box.w <= 0 || box.h <= 0) return;
    wiggling_.insert(&obj);
    // A few quick steps left and right around the object's centre, each a little
    // larger than the object so that it always covers its own place: a lid or a
    // door that wiggles never lets a press through to what lies under it.
    const double x0 = obj.x(), y0 = obj.y(), sx0 = obj.scaleX(), sy0 = obj.scaleY();
    const double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    const double step = std::min(kWiggleMax, box.w * kWiggleShare);
    auto target = obj.self();
    // All five targets are worked out from the starting values, so errors don't add up, and the
    // last step, with dx 0 and grow 1, lands exactly on them. For a width of 100 at scale 1 with
    // its origin at the left edge, the first step has dx -3 and grow 1.06: the object spans -6 to
    // 100 and still covers 0 to 100.
    for (int i = 0; i < 5; ++i) {
        const double dx = kWiggle[i] * step;
        const double grow = 1 + 2 * std::abs(dx) / box.w;
        rt::TweenOptions o;
        o.ease = rt::Ease::Linear;
        o.delay = i * kWiggleStep;
        o.guard = scope_.guard();
        // The pointer serves merely as a key here and is not followed.
        if (i == 4) o.onComplete = [this, p = &obj] { wiggling_.erase(p); };
        rt_.clock->tween(target, kWiggleStep,
                         {{rt::Prop::X, x0 + sx0 * cx * (1 - grow) + dx},
                          {rt::Prop::Y, y0 + sy0 * cy * (1 - grow)},
                          {rt::Prop::ScaleX, sx0 * grow},
                          {rt::Prop::ScaleY, sy0 * grow}},
                         o);
    }
}

}  // namespace museum
