#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/media/Sound.h"

namespace rt {

// Creates sound assets by class name from the synth recipes in assets/sounds/.
// A name without a recipe throws rt::AssetError naming it.
class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path soundsDir);
    std::shared_ptr<const Sound> create(const std::string& name);
    bool has(const std::string& name) const;

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const Sound>> cache_;
};

}  // namespace rt
