#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/WindowPlacement.h"

namespace rt {
class Storage;
}

namespace app {

using WindowPlacement = sdlb::WindowPlacement;

// The file in the data folder that holds the placement between runs.
inline constexpr const char* kWindowFile = "window.ini";

// The text of the window file, and back. parse gives nothing for text that is not a
// whole, sensible placement (a damaged file): the window then starts as it always does.
std::string formatPlacement(const WindowPlacement& p);
std::optional<WindowPlacement> parsePlacement(const std::string& text);

// Reads and writes the window file of a storage folder. A missing file gives nothing; a
// damaged one also says so on the storage's report. Writing replaces the file atomically.
std::optional<WindowPlacement> loadPlacement(rt::Storage& storage);
bool savePlacement(rt::Storage& storage, const WindowPlacement& p);

}  // namespace app
