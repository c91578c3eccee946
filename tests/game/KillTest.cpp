// The record under SIGKILL: a run that saves again and again is killed at random
// moments, then the game starts again over what it left. The save file is always
// a whole record (the old or a new one), and no temporary file outlives the restart.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

pid_t startGame(const std::string& script, const std::string& data) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(RARORU_BIN, RARORU_BIN, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every record the saving script can leave: the default one with either music switch.
std::set<std::string> records() {
    std::set<std::string> out;
    for (int music : {0, 1}) {
        const std::string text = json{{"saved", true}, {"curChapter", 0}, {"music", music}, {"effects", 1}}.dump();
        out.insert(std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)} + text);
    }
    out.insert("");  // a first start before its first save
    return out;
}

}  // namespace

TEST(KillTest, AKilledRunLeavesTheOldOrTheNewRecordAndTheRestartNoTemporaryFile) {
    testing_support::TempDir dir;
    std::string saving = "tap optionsBtn\n";
    for (int i = 0; i < 150; ++i) saving += "tap musicBtn\ntap musicOffBtn\n";
    const std::string calibrate = dir.write("calibrate.play", saving).string();
    // The trials never end by themselves: each is killed, somewhere in its saving or just after.
    // An idle hour of virtual time passes in about 15 ms of real time at the menu,
    // so they wait for years of it (minutes of real time): however slow the machine
    // was while calibrating, every kill still comes before the end.
    std::string idle;
    for (int i = 0; i < 20000; ++i) idle += "wait 3600\n";
    const std::string script = dir.write("saving.play", saving + idle).string();
    const std::string quiet = dir.write("quiet.play", "expect screen MainMenu\n").string();

    // One whole run tells how long the saving takes on this machine.
    const auto t0 = std::chrono::steady_clock::now();
    const int whole = waitFor(startGame(calibrate, (dir / "whole").string()));
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    constexpr int kTrials = 30, kAtOnce = 6;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> moment(0, span.count());
    const std::set<std::string> allowed = records();
    int killedMidway = 0;
    for (int first = 0; first < kTrials; first += kAtOnce) {
        std::vector<pid_t> runs;
        std::vector<std::string> data;
        for (int t = first; t < first + kAtOnce; ++t) {
            data.push_back((dir / ("trial" + std::to_string(t))).string());
            runs.push_back(startGame(script, data.back()));
        }
        std::vector<long> at(runs.size());
        for (auto& a : at) a = moment(random);
        const auto began = std::chrono::steady_clock::now();
        std::vector<bool> killed(runs.size(), false);
        for (std::size_t done = 0; done < runs.size();) {
            const long now =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
            done = 0;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                if (!killed[i] && now >= at[i]) {
                    ::kill(runs[i], SIGKILL);
                    killed[i] = true;
                }
                done += killed[i];
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const int status = waitFor(runs[i]);
            killedMidway += WIFSIGNALED(status);
            if (!WIFSIGNALED(status)) ADD_FAILURE() << "trial ended by itself, exit " << WEXITSTATUS(status);
            SCOPED_TRACE(data[i]);
            const fs::path file = fs::path(data[i]) / "saveData.dat";
            if (fs::exists(file)) { EXPECT_TRUE(allowed.count(bytesOf(file))) << bytesOf(file); }
            const int restart = waitFor(startGame(quiet, data[i]));
            EXPECT_TRUE(WIFEXITED(restart) && WEXITSTATUS(restart) == 0);
            if (fs::exists(file)) { EXPECT_TRUE(allowed.count(bytesOf(file))); }
            if (!fs::exists(data[i])) continue;  // killed before the folder was made
            for (const auto& e : fs::directory_iterator(data[i])) {
                const std::string name = e.path().filename().string();
                EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
                EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
                if (name.ends_with(".kv")) { EXPECT_TRUE(json::parse(bytesOf(e.path()), nullptr, false).is_object()); }
            }
        }
    }
    EXPECT_EQ(killedMidway, kTrials);
}
