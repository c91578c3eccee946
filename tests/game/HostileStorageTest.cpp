// The record and its mirror against damaged or hostile files: what stands in the
// save file's place never hangs, aborts or silently loses progress; a damaged
// record is kept; leftovers of killed writes go; a save that fails says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "museum/GameSave.h"
#include "museum/LocalStorage.h"
#include "museum/Main.h"
#include "museum/SceneParts.h"
#include "museum/ui/MainMenu.h"
#include "runtime/Runtime.h"
#include "runtime/io/SharedStore.h"
#include "runtime/io/Storage.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using nlohmann::json;
using museum::GameSave;
using testing_support::GameHarness;
using testing_support::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The tests put files under this name and read them back, so it must be the name under which
// LocalStorage::saveData writes its file.
const std::string kMirror = "com.varnook.Raroru.kv";

// The save file's format: a two-byte length, high byte first, then the text. A text of 300 bytes
// gets 0x01 0x2C in front. The length holds at most 65535.
std::string framed(const std::string& text) {
    std::string bytes;
    bytes.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    return bytes + text;
}

// A file that is missing or cannot be opened reads as empty bytes, without an error.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Folder iteration has no fixed order, so the names are sorted. The test of the newest damaged
// records relies on this order being oldest first.
std::vector<std::string> namesIn(const fs::path& dir, const std::string& containing) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(containing) != std::string::npos) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A storage folder with a runtime around it, the debug log and the report kept.
struct Folder {
    Folder() { reopen(); }
    // Acts as a new start of the game over the same folder. The old Storage is destroyed before
    // the new one is built, so there are never two at work on the folder, and rt is pointed at the
    // new one. The reports are not cleared and go on growing.
    void reopen() {
        storage.reset();
        storage = std::make_unique<rt::Storage>(dir.path());
        storage->setReport([this](std::string_view l) { reports.emplace_back(l); });
        rt.storage = storage.get();
    }
    fs::path file(const std::string& name = GameSave::kFileName) const { return dir / name; }

    // The order of the members matters: they are destroyed from last to first, so the Storage ends
    // while its folder and the list its report callback writes to still exist.
    TempDir dir;
    std::vector<std::string> reports;
    rt::Runtime rt;
    std::unique_ptr<rt::Storage> storage;
};

// Runs fn on a thread and says whether it ended within the time; a call that hangs
// is left behind (the test fails instead of hanging with it).
bool endsWithin(std::chrono::milliseconds limit, std::function<void()> fn) {
    // Shared between this function and the thread, because after a timeout the function returns
    // while the thread may still set the value.
    auto done = std::make_shared<std::promise<void>>();
    auto ended = done->get_future();
    // Detached, since joining would wait for the hanging call and destroying a joinable thread
    // ends the program. The value is set after fn returns, so once the future is ready the caller
    // sees what fn wrote. An exception out of fn is not caught and ends the process.
    std::thread([fn = std::move(fn), done] {
        fn();
        done->set_value();
    }).detach();
    // A future taken from a promise does not block when it is destroyed, unlike one from
    // std::async, so the timeout really does return here.
    return ended.wait_for(limit) == std::future_status::ready;
}

}  // namespace

TEST(HostileStorageTest, WhatStandsInTheRecordsOrTheMirrorsPlaceNeitherHangsNorAborts) {
    const json record = {{"saved", true}, {"curChapter", 7}, {"music", 0}, {"effects", 1}};
    const std::string text = record.dump();
    struct Case {
        const char* what;
        // Runs after the Storage is built but before anything is loaded or saved through it.
        std::function<void(const fs::path&)> make;  // puts something at this path
        bool recordRead;   // the save file gives `record` (else the default one)
        // For the save file this means exactly one line after loading. For the mirror it only
        // means that there is at least one.
        bool reported;     // one line on the report
        bool kept;         // the old bytes are kept beside it at the first save
    };
    // The oversized file is 2 + 2 + 70000 = 70004 bytes, more than the 65537 that a two-byte
    // length can cover. The record's text is 51 bytes long: one wrong prefix claims 32767 and the
    // other 46, and in both cases the whole record must still be read, without a report. The pipe,
    // the links and the folder hold no old bytes worth keeping, so nothing is kept for them.
    const std::vector<Case> cases = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, true, false},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false, true, false},
        {"a link loop",
         [](const fs::path& p) {
             // The two links point at each other, so following either one never arrives at a file.
             fs::create_symlink(p.string() + ".b", p);
             fs::create_symlink(p, p.string() + ".b");
         },
         false, true, false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, true, false},
        {"more bytes than the format holds",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << framed("{}") << std::string(70000, ' '); }, false,
         true, true},
        {"text that is not a record", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << framed("{\"saved\":tr"); },
         false, true, true},
        {"a length beyond the end over a whole record",
         [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << "\x7F\xFF" << text; }, true, false, false},
        {"a length short of a whole record",
         [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << '\0' << char(text.size() - 5) << text; }, true,
         false, false},
        {"an empty file (a first start)", [](const fs::path& p) { std::ofstream{p}; }, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : {std::string(GameSave::kFileName), kMirror}) {
            SCOPED_TRACE(name);
            if (name == kMirror && c.recordRead) continue;  // the mirror has no length prefix
            Folder f;
            c.make(f.file(name));
            json loaded;
            bool mirrorOk = true;
            // Opening a pipe that has no writer blocks, and reading the endless device never
            // reaches an end, so the first access runs under a time limit. Both paths are covered:
            // the save file is read by load, the mirror by the first saveData.
            ASSERT_TRUE(endsWithin(5s, [&] {
                if (name == kMirror) {
                    mirrorOk = museum::LocalStorage::saveData(f.rt, museum::Main::kStorageName, record);
                } else {
                    loaded = GameSave::load(f.rt);
                }
            })) << "start-up hangs";
            if (name == GameSave::kFileName) {
                EXPECT_EQ(loaded, c.recordRead ? record : GameSave::defaultRecord());
                // Counted before the save below, because setting the damaged bytes aside may add a
                // line of its own.
                EXPECT_EQ(f.reports.size(), c.reported ? 1u : 0u) << (f.reports.empty() ? "" : f.reports[0]);
                if (!f.reports.empty()) { EXPECT_NE(f.reports[0].find(f.file().string()), std::string::npos); }
                // This first save is what replaces the damaged file and keeps its bytes. The flush
                // has to come before the file is read back.
                GameSave::save(f.rt, record.dump());
                f.storage->flush();
            } else {
                // The mirror reads the file on first use, then writes the record over it.
                EXPECT_EQ(f.reports.empty(), !c.reported) << (f.reports.empty() ? "" : f.reports[0]);
            }
            // Looks at the entry itself and does not follow a link. A folder is the one thing here
            // that a save cannot replace, so neither the contents nor the result of the mirror's
            // save is checked for it.
            const bool folder = fs::is_directory(fs::symlink_status(f.file(name)));
            if (!folder) {
                // The save file carries its two length bytes in front, which are cut off before
                // parsing; the mirror is plain JSON.
                EXPECT_EQ(json::parse(name == kMirror ? bytesOf(f.file(name)) : bytesOf(f.file(name)).substr(2)), record);
                EXPECT_TRUE(mirrorOk);
            }
            // The same rule holds for both files: the damaged copy lies beside the original, under
            // its name with ".damaged-" in it.
            EXPECT_EQ(namesIn(f.dir.path(), ".damaged-").size(), c.kept ? 1u : 0u);
        }
    }
}

TEST(HostileStorageTest, AnOversizedMirrorStartsEmptyAndIsKept) {
    Folder f;
    // The padding alone is as long as the limit, and the braces, key and quotes add 10 bytes more.
    // The text is valid JSON, so nothing but its size can make it count as damaged.
    const std::string big = json{{"pad", std::string(rt::SharedStore::kMaxFileBytes, 'x')}}.dump();
    std::ofstream(f.file(kMirror), std::ios::binary) << big;
    // The first use reads the oversized file, gives it up, and then writes the new record in its
    // place, so reading, keeping and writing are all tested by this one call.
    ASSERT_TRUE(museum::LocalStorage::saveData(f.rt, museum::Main::kStorageName, GameSave::defaultRecord()));
    EXPECT_EQ(json::parse(bytesOf(f.file(kMirror))), GameSave::defaultRecord());
    ASSERT_EQ(f.reports.size(), 2u);  // damaged, and kept
    auto kept = namesIn(f.dir.path(), ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(bytesOf(f.dir / kept[0]), big);
}

TEST(HostileStorageTest, TheMirrorIsReadOnceAndOnlyWrittenAfterwards) {
    Folder f;
    std::ofstream(f.file(kMirror)) << R"({"legacy":1})";
    // The first save reads the file and adds to what it found, so from here on
    // {"legacy":1,"curChapter":1} is held in memory.
    museum::LocalStorage::saveData(f.rt, museum::Main::kStorageName, {{"curChapter", 1}});
    // Changed behind the game's back: a save writes what it holds, and never reads it again.
    std::ofstream(f.file(kMirror), std::ios::trunc) << R"({"other":2})";
    museum::LocalStorage::saveData(f.rt, museum::Main::kStorageName, {{"curChapter", 2}});
    // If the second save had read the file again, "legacy" would be gone and "other" would be
    // here. A save that did not merge would leave curChapter alone.
    EXPECT_EQ(json::parse(bytesOf(f.file(kMirror))), (json{{"legacy", 1}, {"curChapter", 2}}));
}

TEST(HostileStorageTest, DamagedRecordsAreKeptTheNewestFew) {
    Folder f;
    std::vector<std::string> damaged;
    // Two rounds more than are kept, so the two oldest copies have to be dropped.
    for (int i = 0; i < rt::Storage::kDamagedKept + 2; ++i) {
        damaged.push_back("damaged " + std::to_string(i));
        std::ofstream(f.file(), std::ios::binary | std::ios::trunc) << damaged.back();
        // The file was changed directly on disk, so a new Storage is needed to meet it as a fresh
        // start would.
        f.reopen();
        EXPECT_EQ(GameSave::load(f.rt), GameSave::defaultRecord());
        // Until a save, the damaged file stays where it is, untouched.
        EXPECT_EQ(bytesOf(f.file()), damaged.back());
        // Checked before this round's save, so it counts the copies of earlier rounds: none in
        // round 0, one in round 1, and so on up to the limit.
        EXPECT_TRUE(namesIn(f.dir.path(), ".damaged-").size() == std::min<std::size_t>(i, rt::Storage::kDamagedKept));
        GameSave::save(f.rt, GameSave::defaultRecord().dump());
        GameSave::save(f.rt, GameSave::defaultRecord().dump());  // the second save keeps nothing more
        // The next round writes the file directly. A save still under way could land on top of it
        // and hide the damage.
        f.storage->flush();
    }
    auto kept = namesIn(f.dir.path(), ".damaged-");
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(rt::Storage::kDamagedKept));
    // The oldest copy comes first in kept. With K kept out of K + 2 written, kept[0] must be
    // damaged[2], and the last one kept is the last one written.
    for (int k = 0; k < rt::Storage::kDamagedKept; ++k)
        EXPECT_EQ(bytesOf(f.dir / kept[k]), damaged[damaged.size() - rt::Storage::kDamagedKept + k]);
    EXPECT_EQ(GameSave::load(f.rt), GameSave::defaultRecord());
}

TEST(HostileStorageTest, LeftoversOfKilledWritesGoAtStartUpAndNothingElse) {
    GameHarness h;
    const auto data = h.dir.path() / "data";
    const std::vector<std::string> leftovers = {"saveData.dat.tmp-a1B2c3", kMirror + ".tmp-XyZ789"};
    // A leftover is one of the game's own file names, then ".tmp-" and exactly six characters.
    // These differ in one way each: eight characters, two characters, a foreign file name, and a
    // kept damaged record.
    const std::vector<std::string> others = {"saveData.dat.tmp-toolong1", "saveData.dat.tmp-ab", "notes.tmp-abcdef",
                                             "saveData.dat.damaged-20260101-000000-001"};
    // Written before the start, because the clearing out happens while the game starts.
    for (const auto& n : leftovers) h.dir.write("data/" + n, "half a record");
    for (const auto& n : others) h.dir.write("data/" + n, "not ours");
    h.start();
    for (const auto& n : leftovers) EXPECT_FALSE(fs::exists(data / n)) << n;
    for (const auto& n : others) EXPECT_TRUE(fs::exists(data / n)) << n;
}

namespace {

// The game started over a data folder in which saving fails in the way `spoil` sets up;
// then two saves. What the player sees and what the report says.
struct FailedSaves {
    std::vector<std::string> reports;
    // The starting values are the failing ones: if no notice ever appears, noticeTakesPresses
    // stays true and noticeShown false, so the test cannot pass by measuring nothing.
    bool noticeShown = false, noticeTakesPresses = true, noticeGone = false, secondNotice = false;
};

// The game has to start on a working folder first; the report is then caught, the folder spoiled,
// and two saves made. The first save should bring up the notice, and the second, made after the
// notice has gone, should not.
FailedSaves saveInto(GameHarness& h, const std::function<void()>& spoil) {
    FailedSaves r;
    h.start();
    // Set only after the start, so that lines from starting up are not counted among those of the
    // two saves.
    h.app->runtime().storage->setReport([&r](std::string_view l) { r.reports.emplace_back(l); });
    spoil();
    auto& host = h.host();
    host.gameInfo["music"] = 0;
    host.saveData();
    // The write has to be finished, and failed, before the notice can be looked for; the short
    // wait then lets the stage move on.
    h.flushWrites();
    h.wait(0.1);
    auto notice = host.saveNotice();
    r.noticeShown = notice && notice->visibleOnStage();
    if (notice) {
        // The bounds are taken in stage coordinates, as pick expects. The middle of the notice is
        // tested, and a hit on the notice or on one of its direct children counts as taking the
        // press.
        rt::Rect b = notice->bounds(nullptr);
        r.noticeTakesPresses = h.stage().pick({b.x + b.w / 2, b.y + b.h / 2}) == notice.get() ||
                               (h.stage().pick({b.x + b.w / 2, b.y + b.h / 2}) &&
                                h.stage().pick({b.x + b.w / 2, b.y + b.h / 2})->parent() == notice.get());
    }
    // The time shown, the fade and a small margin. Gone means both that the host has let go of the
    // notice and that it is off the stage, not merely transparent.
    h.wait(museum::Main::kSaveNoticeSeconds + museum::Main::kSaveNoticeFade + 0.2);
    r.noticeGone = !host.saveNotice() && (!notice || !notice->parent());
    host.gameInfo["music"] = 1;
    host.saveData();
    h.flushWrites();
    h.wait(0.1);
    r.secondNotice = host.saveNotice() != nullptr;
    return r;
}

}  // namespace

TEST(HostileStorageTest, ASaveThatFailsSaysSoOnceOnScreenEveryTimeOnTheReportAndLeavesTheDisk) {
    struct Case {
        const char* what;
        // Each save writes two files, the record and the mirror. A folder in place of the save
        // file spoils only the record, so two saves give 2 lines; a folder that takes no writes,
        // or a full disk, spoils both files and gives 4.
        int reports;                              // lines on the report over the two saves
        std::function<void(GameHarness&)> spoil;  // after start-up, before the saves
        // Undoes spoil, so that the temporary folder can be cleaned up and the next case starts
        // normally. It does nothing unless a case sets it.
        std::function<void(GameHarness&)> mend = [](GameHarness&) {};
    };
    std::vector<Case> cases;
    // A file cannot be moved over a folder, so replacing the record fails while the rest of the
    // data folder can still be written.
    cases.push_back({"the save file is a folder", 2, [](GameHarness& h) {
                         fs::remove(h.dataFile("saveData.dat"));
                         fs::create_directory(h.dataFile("saveData.dat"));
                     }});
    // A folder the player may read but not write.
    {
        Case c{"the data folder is read-only", 4, [](GameHarness& h) {
                   ::chmod(h.dataFile("").c_str(), 0555);
                   // Permission bits do not stop root, so the test gives up its effective rights
                   // for a while. The group goes first: once the user is changed, the process may
                   // no longer change its group.
                   if (::geteuid() == 0) {
                       ASSERT_EQ(::setegid(65534), 0);
                       ASSERT_EQ(::seteuid(65534), 0);
                   }
               }};
        c.mend = [](GameHarness& h) {
            // The real user id was left alone, so a difference shows that the rights were given
            // up, and it is also what allows taking them back. Here the user comes first, as the
            // group needs its rights.
            if (::geteuid() != ::getuid()) {
                ASSERT_EQ(::seteuid(0), 0);
                ASSERT_EQ(::setegid(0), 0);
            }
            ::chmod(h.dataFile("").c_str(), 0755);
        };
        cases.push_back(c);
    }
    // A full disk: a small memory file system, filled up (needs the right to mount).
    {
        Case c{"the disk is full", 4, [](GameHarness& h) {
                   // Writes files of 4096 bytes until one fails; in 64k at most 16 fit. The flush
                   // forces the bytes out, so that a full disk shows in the stream's state. The
                   // loop ends only on such a failure, so it must run on the small file system and
                   // not on the real disk.
                   for (int i = 0;; ++i) {
                       std::ofstream out(h.dataFile("filler" + std::to_string(i)), std::ios::binary);
                       out << std::string(4096, 'f');
                       out.flush();
                       if (!out) break;
                   }
               }};
        // Detaches at once even if a file on it is still open, which a plain unmount would refuse.
        c.mend = [](GameHarness& h) { ::umount2(h.dataFile("").c_str(), MNT_DETACH); };
        cases.push_back(c);
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        // Mounted before the game starts, so that the start and its files are already on the small
        // file system. The folder has to exist first, to be mounted on.
        if (std::string(c.what) == "the disk is full") {
            fs::create_directories(h.dataFile(""));
            if (::mount("tmpfs", h.dataFile("").c_str(), "tmpfs", 0, "size=64k") != 0) {
                std::cout << "[  SKIPPED ] " << c.what << ": cannot mount a small file system here\n";
                continue;
            }
        }
        if (std::string(c.what) == "the data folder is read-only" && ::geteuid() == 0 &&
            ::access(h.dir.path().c_str(), X_OK) != 0) {
            std::cout << "[  SKIPPED ] " << c.what << ": no unprivileged user can reach the folder\n";
            continue;
        }
        FailedSaves r;
        std::string before;
        // The bytes are taken between the spoiling and the first save, so they are what the failed
        // saves must leave untouched.
        r = saveInto(h, [&] {
            c.spoil(h);
            if (fs::is_regular_file(h.dataFile("saveData.dat"))) before = bytesOf(h.dataFile("saveData.dat"));
        });
        // Comes before the checks, because a failing ASSERT leaves the test at once and would
        // leave the process without its rights or the disk mounted.
        c.mend(h);
        ASSERT_EQ(r.reports.size(), static_cast<std::size_t>(c.reports));
        // rfind from position 0 can only match at the very start, so this asks whether the line
        // begins with the words.
        for (const auto& line : r.reports) EXPECT_EQ(line.rfind("Couldn't save progress: ", 0), 0u) << line;
        EXPECT_TRUE(r.noticeShown);
        EXPECT_FALSE(r.noticeTakesPresses);
        EXPECT_TRUE(r.noticeGone);
        EXPECT_FALSE(r.secondNotice);  // once a run
        if (fs::is_regular_file(h.dataFile("saveData.dat"))) {
            EXPECT_EQ(bytesOf(h.dataFile("saveData.dat")), before);
        }
        // A write that fails has to remove its own temporary file as well.
        EXPECT_TRUE(namesIn(h.dataFile(""), ".tmp-").empty());
        EXPECT_TRUE(h.host().menu->visible());  // the game goes on
    }
}
