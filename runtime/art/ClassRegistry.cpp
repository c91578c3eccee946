/*
 * Makes display objects by name, from a process-wide table of factories or from the art library.
 * The table is asked first, so a code class wins over art of the same name. The constructor hooks
 * create() into the art library, so classes named inside art take the same path.
 */
#include "runtime/art/ClassRegistry.h"

#include "runtime/Errors.h"
#include "runtime/art/ArtLibrary.h"

namespace rt {

namespace {
std::map<std::string, ClassRegistry::Factory>& table() {
    // Built on first use, so a declare() run during static initialisation finds the table ready.
    static std::map<std::string, ClassRegistry::Factory> t;
    return t;
}
}  // namespace

ClassRegistry::ClassRegistry(Runtime& rt, ArtLibrary& art) : rt_(rt), art_(art) {
    art_.classFactory = [this](const std::string& n) { return create(n); };
}

void ClassRegistry::declare(const std::string& name, Factory f) { table()[name] = std::move(f); }

const std::map<std::string, ClassRegistry::Factory>& ClassRegistry::declared() { return table(); }

void ClassRegistry::withdraw(const std::string& name) { table().erase(name); }

bool ClassRegistry::has(const std::string& name) const {
    return table().count(name) > 0 || art_.has(name);
}

DisplayPtr ClassRegistry::create(const std::string& name) {
    auto it = table().find(name);
    if (it != table().end()) {
        DisplayPtr obj = it->second(rt_);
        // A class name the factory has set itself is kept.
        if (obj->className().empty()) obj->setClassName(ArtLibrary::shortName(name));
        return obj;
    }
    if (art_.has(name)) return art_.create(name);
    throw AssetError("unknown class " + name + ": no code class and no art of that name");
}

void ClassRegistry::throwWrongType(const std::string& name) {
    throw AssetError("class " + name + " is not of the expected kind");
}

}  // namespace rt
