/*
 * Checks the command line, answers --help and --version, and otherwise starts the game and returns
 * the exit code of its run. A bad command line, no display for a window run, or an exception gives
 * 2 with a message on stderr.
 */
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app/App.h"
#include "app/Options.h"
#include "runtime/Errors.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto err = app::parseOptions(argc, argv, options)) {
        std::cerr << "raroru: " << *err << " (raroru --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << "Raroru " << RARORU_VERSION << ": escape the museum, room by room.\n\n" << app::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "raroru " << RARORU_VERSION << "\n";
        return 0;
    }
    if (!options.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as absent; either display system is enough.
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::cerr << "raroru: no display found; to play without a window run: raroru --headless --script FILE"
                         " (see README.md)\n";
            return 2;
        }
    }
    try {
        // Created inside the try block, so an exception from the start or the run destroys the
        // game, which flushes its storage, before the message is printed.
        app::App game(options);
        game.start();
        return options.headless ? game.runScript() : game.runWindow();
    } catch (const rt::AssetError& e) {
        std::cerr << "raroru: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "raroru: " << e.what() << "\n";
        return 2;
    }
}
