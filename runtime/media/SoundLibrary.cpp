/*
 * Turns a sound name into a shared Sound by reading and parsing its JSON recipe, and caches it so
 * later requests get the same object. Parsing happens at once, so a broken recipe fails in
 * create(), while the samples are left to a stored closure that runs on first use.
 */
#include "runtime/media/SoundLibrary.h"

#include <fstream>
#include <sstream>

#include "runtime/Errors.h"
#include "runtime/media/Synth.h"

namespace rt {
namespace {

// Depends on the name's bytes alone, so a sound's noise comes out the same on each run.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool plainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '.') return false;
    return true;
}

}  // namespace

SoundLibrary::SoundLibrary(std::filesystem::path soundsDir) : dir_(std::move(soundsDir)) {}

bool SoundLibrary::has(const std::string& name) const {
    if (cache_.count(name)) return true;
    std::error_code ec;
    return plainName(name) && std::filesystem::is_regular_file(dir_ / (name + ".json"), ec);
}

std::shared_ptr<const Sound> SoundLibrary::create(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;

    const std::filesystem::path file = dir_ / (name + ".json");
    // Must come before the open: it stops a name such as "../x" from leading out of the sounds
    // directory.
    if (!plainName(name)) throw AssetError("sound '" + name + "': not a sound name");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError("sound " + name + ": no recipe at " + file.string());
    std::ostringstream text;
    text << in.rdbuf();

    synth::Recipe recipe;
    try {
        recipe = synth::parseRecipe(text.str());
    } catch (const synth::RecipeError& e) {
        throw AssetError("sound " + name + ": broken recipe " + file.string() + ": " + e.what());
    }

    auto sound = std::make_shared<Sound>();
    sound->name = name;
    sound->renderFrames = synth::frameCount(recipe);
    sound->seamless = recipe.loop;
    const std::uint32_t seed = seedOf(name);
    // Moves the recipe away, so its length and loop flag have to be read first.
    sound->render = [recipe = std::move(recipe), seed] { return synth::render(recipe, seed); };
    cache_.emplace(name, sound);
    return sound;
}

}  // namespace rt
