#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "backends/headless/GameProbe.h"
#include "runtime/display/Geometry.h"

namespace rt {
class Stage;
class DisplayObject;
class RecordingSoundPlayer;
class RecordingUrlOpener;
}  // namespace rt

namespace headless {

// What the driver drives: the real game, headless.
struct DriverContext {
    rt::Stage* stage = nullptr;
    rt::RecordingSoundPlayer* sound = nullptr;
    rt::RecordingUrlOpener* opener = nullptr;
    GameProbe* probe = nullptr;
    // Runs one frame of dt seconds: work queue, clock, rendering.
    std::function<void(double dt)> frame;
    // Writes a PNG of the canvas; false (and a reason) on failure.
    std::function<bool(const std::string& path, std::string& error)> shot;
    // True once the run should end (a termination signal): the script stops between
    // frames and run() returns 0, as a closed window does.
    std::function<bool()> stopRequested;
    // Called after each line that went through (tests follow the game's state with it).
    std::function<void(int lineNo)> afterLine;
};

// Plays a play script (see the README) against the game. Exit codes:
// 0 all expectations held, 1 an expectation failed, 2 the script is bad (also a path
// that is not a regular file, a line longer than kMaxLineBytes, a number out of range).
class ScriptDriver {
public:
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr int kRooms = 20;

    ScriptDriver(DriverContext ctx, std::string scriptPath, std::string shotsDir, std::ostream& out,
                 std::ostream& err);
    int run();
    // Runs one script line (for tests); returns the exit code it would cause (0 to go on).
    int runLine(const std::string& line, int lineNo);

private:
    // Lookup.
    rt::DisplayObject* findVisible(const std::string& path) const;
    rt::DisplayObject* findAny(const std::string& path) const;
    rt::DisplayObject* require(const std::string& path) const;
    rt::DisplayObject* carouselButton(const std::string& screen, const std::string& cls, int n) const;
    rt::DisplayObject* backButton() const;

    // Pointer.
    rt::Point pressPoint(rt::DisplayObject* obj, const std::string& what) const;
    void tapObject(rt::DisplayObject* obj, const std::string& what);
    std::string topScreen() const;
    std::string describe(const rt::DisplayObject* o) const;
    std::string showLine(const std::string& name, rt::DisplayObject* o) const;

    void execute(const std::vector<std::string>& args);
    bool stopping() const { return ctx_.stopRequested && ctx_.stopRequested(); }
    // Runs frames of kFrame seconds, then the rest, until seconds have passed or a stop is asked.
    void advance(double seconds);
    void closeSoundWindow();

    DriverContext ctx_;
    std::string path_, shotsDir_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t soundMark_ = 0, soundEnd_ = 0;
    bool inSoundRun_ = false;
    std::size_t openedMark_ = 0;
};

}  // namespace headless
