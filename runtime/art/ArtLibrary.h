#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Clock;
class Log;

// Loads the SVG art of classes (see assets/art/README.md) and builds display
// trees from it. Each file is parsed once; each anonymous drawing is
// rasterised once per output scale and shared by every instance.
class ArtLibrary {
public:
    ArtLibrary(std::filesystem::path root, Clock* clock);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Class names are file names without ".svg"; "a.b.C" and "a.b::C" mean "C".
    static std::string shortName(const std::string& className);
    bool has(const std::string& className) const;
    std::filesystem::path pathOf(const std::string& className) const;

    // A new object tree of the asset. Throws AssetError naming the class when
    // the file is missing or cannot be read.
    DisplayPtr create(const std::string& className);
    // Adds the asset's art to an existing object of a code class. If the art's
    // root is a clip, target must be an rt::Clip.
    void populate(Container& target, const std::string& className);
    // Parses the file now (start-up warms the screens it needs).
    void preload(const std::string& className);
    // After a room was left: drawings that no object made from the art uses any
    // more let their pixels go, and every file lets its parsed drawing go (the
    // drawings still shown keep their pixels); both are made again on demand.
    void closeUnusedFiles();
    // How many files are parsed for drawing now.
    std::size_t openFileCount() const;

    // Creates objects named by data-class in the art (set by the class registry).
    std::function<DisplayPtr(const std::string&)> classFactory;

    struct Template;

private:
    std::shared_ptr<Template> load(const std::string& className);

    std::filesystem::path root_;
    Clock* clock_;
    std::map<std::string, std::filesystem::path> index_;
    std::map<std::string, std::shared_ptr<Template>> cache_;
};

}  // namespace rt
