/*
 * Turns the command line into an Options record and supplies the help text. Arguments are read
 * from left to right, each value is checked as soon as it is read, and the first problem ends the
 * parse with its text. Rules that involve two options wait until all arguments are in, so their
 * order does not matter. When an error is returned, the record may already hold the options read
 * before it.
 */
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

#include "runtime/io/Net.h"

namespace app {

const char* usageText() {
    return "usage:\n"
           "  raroru [--data-dir DIR] [--platform auto|android|ios] [--fullscreen] [--debug]\n"
           "  raroru --headless --script FILE [--data-dir DIR] [--platform ...] [--seed N] [--shots DIR]\n"
           "         [--scale S]\n"
           "  raroru --help | --version\n"
           "\n"
           "  --data-dir DIR   where the progress record is kept (default $XDG_DATA_HOME/raroru)\n"
           "  --platform P     play as on android or ios (default: this machine, the android path)\n"
           "  --fullscreen     start in full screen (F11 toggles)\n"
           "  --debug          print the debug log to stderr\n"
           "  --headless       run without a window, playing the play script FILE\n"
           "  --seed N         seed of the random source (default 1)\n"
           "  --shots DIR      folder for screenshots named in the script\n"
           "  --scale S        headless output scale, e.g. 2 for 1920 x 1080 (default 1)\n"
           "\n"
           "for testing:\n"
           "  --promo-server URL   fetch the more-games list from this http(s) server instead\n";
}

std::optional<std::string> parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. For "--seed 5", i ends on the 5 and the loop goes on after
        // it.
        auto value = [&](std::string& out) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::string(a) + " needs a value";
            out = argv[++i];
            return std::nullopt;
        };
        std::optional<std::string> err;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--script") err = value(o.script);
        else if (a == "--data-dir") err = value(o.dataDir);
        else if (a == "--shots") err = value(o.shotsDir);
        else if (a == "--assets") err = value(o.assetsDir);
        else if (a == "--promo-server") {
            err = value(o.promoServer);
            // The test of err keeps the "needs a value" text from being replaced when the value is
            // missing. The platform, seed and scale checks do the same.
            if (!err && !rt::isWebAddress(o.promoServer)) err = "--promo-server needs an http or https address, not " + o.promoServer;
        }
        else if (a == "--platform") {
            err = value(o.platform);
            if (!err && o.platform != "auto" && o.platform != "android" && o.platform != "ios")
                err = "--platform must be auto, android or ios, not " + o.platform;
        } else if (a == "--seed") {
            std::string s;
            err = value(s);
            if (!err) {
                char* end = nullptr;
                o.seed = std::strtoull(s.c_str(), &end, 10);
                // The number must use up the whole text: for "12x" the parse stops at the x, so
                // *end is not zero. An empty text has to be tested for itself, since there *end is
                // already the final zero.
                if (s.empty() || *end) err = "--seed needs a whole number, not " + s;
            }
        } else if (a == "--scale") {
            std::string s;
            err = value(s);
            if (!err) {
                char* end = nullptr;
                o.scale = std::strtod(s.c_str(), &end);
                // The range leaves out 0 and includes 8.
                if (s.empty() || *end || o.scale <= 0 || o.scale > 8) err = "--scale needs a number between 0 and 8, not " + s;
            }
        } else err = "unknown option " + std::string(a);
        if (err) return err;
    }
    // Asking for help or the version is accepted without a script, because main() answers those
    // before it starts a game.
    if (o.headless && o.script.empty() && !o.help && !o.version) return std::string("--headless needs --script FILE");
    if (!o.headless && !o.script.empty()) return std::string("--script needs --headless");
    return std::nullopt;
}

}  // namespace app
