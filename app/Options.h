#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool debug = false;
    std::string script;
    std::string dataDir;        // empty: the default data folder
    std::string platform = "auto";  // auto, android, ios
    std::uint64_t seed = 1;
    std::string shotsDir;       // where relative `shot` files go (default: next to the script)
    std::string assetsDir;      // override (also RARORU_ASSETS)
    double scale = 1.0;         // headless output scale (pixels per canvas unit)
    std::string promoServer;    // testing: fetch the more-games list from here (empty: the game's server)
    double netTimeout = 10.0;   // seconds a web request may take
};

// Parses argv. Returns an error text for a bad command line.
std::optional<std::string> parseOptions(int argc, char** argv, Options& out);
const char* usageText();

}  // namespace app
