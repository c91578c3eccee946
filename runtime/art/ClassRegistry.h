#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

struct Runtime;
class ArtLibrary;

// Creates code classes and art assets by name: "museum.rooms.Room7",
// "museum.rooms.room7::CloseupRoom7_3", "ItemTorch", "BackButton".
// Code classes register a factory; names without one come from their art alone.
class ClassRegistry {
public:
    using Factory = std::function<DisplayPtr(Runtime&)>;

    ClassRegistry(Runtime& rt, ArtLibrary& art);

    // Throws rt::AssetError naming the class when neither code nor art exists.
    DisplayPtr create(const std::string& name);
    template <class T> std::shared_ptr<T> createAs(const std::string& name) {
        auto obj = create(name);
        auto t = std::dynamic_pointer_cast<T>(obj);
        if (!t) throwWrongType(name);
        return t;
    }
    bool has(const std::string& name) const;

    // Code classes announce themselves here at static-initialisation time.
    static void declare(const std::string& name, Factory f);
    static const std::map<std::string, Factory>& declared();
    // Takes a code class out again (tests of a build that lacks it); declare() puts it back.
    static void withdraw(const std::string& name);

private:
    [[noreturn]] void throwWrongType(const std::string& name);
    Runtime& rt_;
    ArtLibrary& art_;
};

// Registers a code class by name: RT_REGISTER_CLASS("museum.rooms.Room1", museum::Room1);
// The class must have a constructor taking rt::Runtime&.
#define RT_CONCAT2(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT2(a, b)
#define RT_REGISTER_CLASS(NAME, TYPE)                                                       \
    namespace {                                                                             \
    const bool RT_CONCAT(rtRegistered_, __LINE__) = [] {                                    \
        ::rt::ClassRegistry::declare(NAME, [](::rt::Runtime& r) -> ::rt::DisplayPtr {        \
            return std::make_shared<TYPE>(r);                                               \
        });                                                                                 \
        return true;                                                                        \
    }();                                                                                    \
    }

}  // namespace rt
