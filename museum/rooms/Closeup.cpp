/*
 * Ties a closeup to the room that is building it and sends its input through that room. Both
 * constructors take the room from Room::building() and throw when there is none, before any art is
 * populated. Every handler, keypad keys included, is registered through bind, which decides at
 * each event whether the room is playing.
 */
#include "museum/rooms/Closeup.h"

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"

namespace museum {

namespace {
Room* owningRoom(const std::string& what) {
    Room* r = Room::building();
    if (!r) throw rt::AssetError(what + " is built only by its room");
    return r;
}
}  // namespace

Closeup::Closeup(rt::Runtime& runtime, const std::string& artClass) : rt_(runtime), room_(owningRoom(artClass)) {
    rt_.art->populate(*this, artClass);
}

Closeup::Closeup(rt::Runtime& runtime) : rt_(runtime), room_(owningRoom("a closeup")) {}

void Closeup::wrongRoom() const {
    throw rt::AssetError((className().empty() ? std::string("a closeup") : className()) + " is not in the room it expects");
}

rt::DisplayObject* Closeup::object(const std::string& name) const { return part(*this, name); }

std::vector<rt::DisplayObject*> Closeup::bindKeypad(std::function<void(char)> onDigit, std::function<void()> onDelete) {
    std::vector<rt::DisplayObject*> keys;
    for (int k = 1; k <= 10; ++k) {
        rt::DisplayObject* key = object("b" + std::to_string(k));
        // The remainder turns key 10 into 0 and leaves the others alone: k = 7 gives '7', k = 10
        // gives '0' + 0.
        const char digit = static_cast<char>('0' + k % 10);
        onClick(*key, [onDigit, digit](rt::Event&) { onDigit(digit); });
        keys.push_back(key);
    }
    keys.push_back(object("del"));
    onClick(*keys.back(), [onDelete = std::move(onDelete)](rt::Event&) { onDelete(); });
    return keys;
}

void Closeup::bind(rt::DisplayObject& obj, rt::EventType type, std::function<void(rt::Event&)> fn) {
    if (room_) room_->notePressable(obj);
    // playing() is asked when the event arrives, not when the handler is bound, so handlers set up
    // during construction do nothing until the room plays and fall silent again whenever it does
    // not.
    subs_ += obj.on(type, [this, fn = std::move(fn)](rt::Event& e) {
        if (room_->playing()) fn(e);
    });
}

void Closeup::onPress(const std::string& name, std::function<void(rt::Event&)> fn) {
    bind(*object(name), rt::EventType::Press, std::move(fn));
}

void Closeup::onClick(const std::string& name, std::function<void(rt::Event&)> fn) {
    bind(*object(name), rt::EventType::Click, std::move(fn));
}

void Closeup::onPress(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn) {
    bind(obj, rt::EventType::Press, std::move(fn));
}

void Closeup::onClick(rt::DisplayObject& obj, std::function<void(rt::Event&)> fn) {
    bind(obj, rt::EventType::Click, std::move(fn));
}

}  // namespace museum
