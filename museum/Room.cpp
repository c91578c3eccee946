#include "museum/Room.h"

#include <cctype>

#include "museum/FXSounds.h"
#include "museum/Game.h"
#include "museum/Main.h"
#include "museum/ui/ChapterMenu.h"
#include "museum/ui/HowToPlay.h"
#include "museum/ui/Inventory.h"
#include "museum/ui/IntroScreen.h"
#include "museum/ui/MainMenu.h"
#include "museum/ui/MoreMenu.h"
#include "museum/ui/OptionsMenu.h"
#include "museum/ui/WalktroughScreen.h"
#include "runtime/art/ClassRegistry.h"
#include "runtime/display/Stage.h"

namespace museum {

Room::Room(rt::Runtime& runtime) : rt_(runtime) {}

Room::~Room() { removeBackButton(); }

void Room::init() {
    closeups.clear();
    for (int k = 1; k <= numCloseups; ++k) {
        std::string n = std::to_string(roomId);
        std::string cls = "museum.rooms.room" + n + "::CloseupRoom" + n + "_" + std::to_string(k);
        closeups.push_back(rt_.classes->createAs<rt::Container>(cls));
        rt_.log.line(cls);
    }
    for (auto* c : clickables)
        if (c) subs_ += c->on(rt::EventType::Press, [this](rt::Event& e) { itemClicked(e); });
    setVisible(true);
}

void Room::itemClicked(rt::Event& e) {
    const std::string& name = e.target ? e.target->name() : std::string();
    if (name.find("closeup_btn") == std::string::npos || name.empty()) return;
    char last = name.back();
    if (!std::isdigit(static_cast<unsigned char>(last))) return;
    int k = last - '0';
    if (k >= 1 && k <= numCloseups) openCloseup(k);
}

void Room::openCloseup(int k) {
    if (k < 1 || k > static_cast<int>(closeups.size())) return;
    addChild(closeups[k - 1]);
    addBackButton();
}

void Room::addBackButton() {
    if (backBtn) removeBackButton();
    backBtn = rt_.classes->create("BackButton");
    backBtn->setPosition(kBackX, kBackY);
    if (Main::_instance) Main::_instance->addChild(backBtn);
    backSub_ = backBtn->on(rt::EventType::Press, [this](rt::Event&) { goBack(); });
}

void Room::removeBackButton() {
    if (!backBtn) return;
    backSub_.reset();
    backBtn->removeFromParent();
    backBtn.reset();
}

void Room::goBack() {
    for (auto& c : closeups)
        if (c->parent() == this) removeChild(c.get());
    removeBackButton();
}

std::shared_ptr<rt::Bitmap> Room::snapshot() {
    double scale = rt_.stage ? rt_.stage->outputScale() : 1.0;
    auto data = std::make_shared<rt::BitmapData>(850, 540, false, 0xff000000, scale);
    data->draw(*this);
    auto bmp = std::make_shared<rt::Bitmap>(data, true);
    bmp->setName("zoomShot");
    return bmp;
}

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
    if (backBtn) goBack();
    auto shot = snapshot();
    for (auto& c : children_) c->setVisible(false);
    zoomDone2();  // a zoom-in still running gives way to the zoom-out
    zoomShot = shot;
    addChild(zoomShot);
    rt_.log.line("room ready");
    roomState = "over";
    FXSounds::doPlay("Success");
    if (host && roomId == host->curChapter() + 1) host->chapters->chapterComplete();
    zoom = 0;
    if (zoomTween) rt_.clock->clear(zoomTween);
    rt::TweenOptions o;
    o.ease = rt::Ease::QuadIn;
    o.guard = scope_.guard();
    o.onComplete = [this] { zoomDone(); };
    zoomTween = rt_.clock->tweenValue(0, 1, kZoomSeconds, [this](double v) { zoom = v; applyZoom(); }, o);
}

void Room::zoomDone() {
    auto self = shared_from_this();  // the game takes this room down meanwhile
    if (Game::_instance) Game::_instance->gotoNextRoom();
    zoomDone2();
}

void Room::takeAway(rt::DisplayObject& obj) {
    obj.setVisible(false);
    obj.setMouseEnabled(false);
}

bool Room::pickUp(rt::DisplayObject& obj, const std::string& type, int x, int y,
                  std::initializer_list<rt::DisplayObject*> alsoHide) {
    auto* inv = Inventory::_instance;
    if (!inv || Inventory::freeSlotCount() < 1) {
        if (inv) inv->refuse();
        return false;
    }
    Inventory::addItem(type, x, y);
    takeAway(obj);
    for (auto* o : alsoHide)
        if (o) takeAway(*o);
    return true;
}

bool Room::pickUp2(rt::DisplayObject& obj, const std::string& type1, const std::string& type2, int x, int y,
                   std::initializer_list<rt::DisplayObject*> alsoHide) {
    auto* inv = Inventory::_instance;
    if (!inv || Inventory::freeSlotCount() < 2) {
        if (inv) inv->refuse();
        return false;
    }
    Inventory::addItem(type1, x, y);
    Inventory::addItem(type2, x, y);
    takeAway(obj);
    for (auto* o : alsoHide)
        if (o) takeAway(*o);
    return true;
}

}  // namespace museum
