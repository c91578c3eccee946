#pragma once
#include <string>

#include "runtime/Errors.h"
#include "runtime/display/DisplayObject.h"

namespace museum {

// A scene object of a class's art, by instance name. Art without it is a broken
// asset: a clear error naming both, never a crash later on.
template <class T = rt::DisplayObject>
T* part(const rt::Container& owner, const std::string& name) {
    rt::DisplayObject* o = owner.getChildByName(name);
    T* t = dynamic_cast<T*>(o);
    if (!t) {
        std::string cls = owner.className().empty() ? std::string("an object") : owner.className();
        throw rt::AssetError("art of " + cls + (o ? " has " + name + " of the wrong kind" : " has no object " + name));
    }
    return t;
}

}  // namespace museum
