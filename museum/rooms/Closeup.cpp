#include "museum/rooms/Closeup.h"

#include "museum/SceneParts.h"
#include "runtime/art/ArtLibrary.h"

namespace museum {

Closeup::Closeup(rt::Runtime& runtime, const std::string& artClass) : rt_(runtime) {
    rt_.art->populate(*this, artClass);
}

rt::DisplayObject* Closeup::object(const std::string& name) const { return part(*this, name); }

void Closeup::onPress(const std::string& name, std::function<void(rt::Event&)> fn) {
    subs_ += object(name)->on(rt::EventType::Press, std::move(fn));
}

void Closeup::onClick(const std::string& name, std::function<void(rt::Event&)> fn) {
    subs_ += object(name)->on(rt::EventType::Click, std::move(fn));
}

}  // namespace museum
