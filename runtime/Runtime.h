#pragma once
#include <string>

#include "runtime/EventQueue.h"
#include "runtime/Log.h"
#include "runtime/Random.h"

namespace rt {

class Clock;
class Stage;
class ClassRegistry;
class ArtLibrary;
class SoundPlayer;
class SoundLibrary;
class Storage;
class Net;
class UrlOpener;
class Device;
class AdServices;
class WebView;

// The one context object through which the game reaches the platform.
// The app (or a test) owns the services and wires them in here; the game
// never reaches a backend any other way.
struct Runtime {
    Log log;
    Random random;
    EventQueue queue;

    Clock* clock = nullptr;
    Stage* stage = nullptr;
    ClassRegistry* classes = nullptr;
    ArtLibrary* art = nullptr;
    SoundPlayer* sound = nullptr;
    SoundLibrary* sounds = nullptr;
    Storage* storage = nullptr;
    Net* net = nullptr;
    UrlOpener* opener = nullptr;
    Device* device = nullptr;
    AdServices* ads = nullptr;
    WebView* webView = nullptr;

    // The installed files (art/, sounds/, moreGames/); set by the app.
    std::string assetsDir;
    // Another promotion server than the game's own (tests point it at their own); empty: the game's.
    std::string promoServer;
};

}  // namespace rt
