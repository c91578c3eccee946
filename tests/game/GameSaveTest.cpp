/*
 * Exercises saving and loading of the game record against real files in a temporary directory. A
 * record goes in as JSON text, lands in saveData.dat behind a two-byte length, and comes back as a
 * JSON object or, when the content is unusable, as the default record. The tests share a fixture
 * that captures log lines, since the log is what tells a failed read from text that was read but
 * rejected. Saves may still be pending when the call returns, so tests flush the storage, or
 * destroy it, before they inspect the file. The last test covers the separate key-value mirror,
 * which is checked without a flush.
 */
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "museum/GameSave.h"
#include "museum/LocalStorage.h"
#include "runtime/Runtime.h"
#include "runtime/io/SharedStore.h"
#include "runtime/io/Storage.h"
#include "tests/support/TempDir.h"

using nlohmann::json;
using museum::GameSave;
using testing_support::TempDir;

namespace {

// The keys are in alphabetical order because nlohmann's default object type sorts them, so this
// text can be compared with dump() byte for byte.
const std::string kDefaultText = R"({"curChapter":0,"effects":1,"music":1,"saved":true})";
const std::string kCouldntLoad = "Couldn't load due to error: ";

// The save file's bytes for text: 2-byte big-endian length, then the text.
std::string framed(const std::string& text) {
    // A 300-byte text is 0x012C, so it starts with the bytes 01 2C. Two bytes hold at most 65535;
    // a longer text would lose its high bits here, so callers must stay within that.
    std::string bytes;
    bytes.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    return bytes + text;
}

// The runtime gets a plain pointer to the storage, which the fixture owns. Since members are
// destroyed in reverse order, the storage goes before the directory object whose path it was
// given.
class GameSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        startStorage();
        rt.log.setSink([this](std::string_view line) { log.emplace_back(line); });
    }

    // Also used to imitate a restart. Reset the old storage first: plain assignment would build
    // the new one while the old one still exists.
    void startStorage() {
        storage = std::make_unique<rt::Storage>(dir.path());
        rt.storage = storage.get();
    }

    std::filesystem::path file() const { return dir / "saveData.dat"; }
    // A file that is missing or can't be opened reads as an empty string, so this can't tell it
    // from an empty file.
    std::string fileBytes() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call reads it.
    void putFile(const std::string& bytes) const {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Something must follow the prefix, so an error line without a reason doesn't count.
    bool loggedStartingWith(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.starts_with(prefix) && l.size() > prefix.size(); });
    }

    TempDir dir;
    std::unique_ptr<rt::Storage> storage;
    rt::Runtime rt;
    std::vector<std::string> log;
};

}  // namespace

// The newly created file has no length to read, so the first start takes the same error path as
// the empty file in the unusable cases below.
TEST_F(GameSaveTest, FirstStartCreatesAnEmptyFileAndGivesTheDefaultRecord) {
    ASSERT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(GameSave::load(rt), GameSave::defaultRecord());
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(std::filesystem::file_size(file()), 0u);
    EXPECT_TRUE(loggedStartingWith(kCouldntLoad));
    EXPECT_TRUE(logged(kDefaultText));
}

TEST_F(GameSaveTest, DefaultRecordIsTheFourFieldsWithoutWhiteSpace) {
    EXPECT_EQ(GameSave::defaultRecord().dump(), kDefaultText);
    EXPECT_EQ(GameSave::defaultRecord().size(), 4u);
}

TEST_F(GameSaveTest, SaveWritesTheFramedTextByteForByteAndLoadReadsItBack) {
    // The last record shows that the length counts bytes, not characters: its name has 7
    // characters but takes 13 bytes in UTF-8.
    const std::vector<json> records = {
        GameSave::defaultRecord(),
        {{"saved", true}, {"curChapter", 20}, {"music", 0}, {"effects", 0}},
        {{"saved", true}, {"curChapter", 3}, {"music", 1}, {"effects", 1}, {"name", "Zoë ☕ 🎨"}},
    };
    for (const json& record : records) {
        const std::string text = record.dump();
        log.clear();
        GameSave::save(rt, text);
        EXPECT_TRUE(logged("SAVING: " + text));
        // Without this the direct read of the file could come before the write.
        storage->flush();
        EXPECT_EQ(fileBytes(), framed(text));
        EXPECT_EQ(GameSave::load(rt), record);
        EXPECT_FALSE(loggedStartingWith(kCouldntLoad));
    }
}

TEST_F(GameSaveTest, UnusableContentGivesTheDefaultRecord) {
    struct Case {
        const char* what;
        std::string bytes;
        bool readError;  // the stream itself fails: the error line is logged
    };
    // In the readError cases no valid text can be taken from the file: "length beyond the end"
    // promises 14 bytes but keeps 6. In the others the text arrives whole but is not a single JSON
    // object. Strings holding a NUL are built with an explicit count, because a plain literal
    // would end at the NUL.
    const std::vector<Case> cases = {
        {"empty file", "", true},
        {"half a length", std::string(1, '\0'), true},
        {"length beyond the end", framed("{\"saved\":true}").substr(0, 8), true},
        {"length 65535, few bytes", "\xFF\xFF{", true},
        {"invalid UTF-8", framed("{\"saved\":true,\"n\":\"\xC3\x28\"}"), true},
        {"empty text", framed(""), false},
        {"not JSON", framed("not json at all"), false},
        {"cut-off JSON", framed("{\"saved\":true,\"curChap"), false},
        {"JSON followed by more", framed("{\"saved\":true} {}"), false},
        {"array", framed("[1,2,3]"), false},
        {"number", framed("42"), false},
        {"string", framed("\"saved\""), false},
        {"null", framed("null"), false},
        {"NUL bytes", framed(std::string("{\0}", 3)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(c.bytes);
        log.clear();
        EXPECT_EQ(GameSave::load(rt), GameSave::defaultRecord());
        EXPECT_EQ(loggedStartingWith(kCouldntLoad), c.readError);
        EXPECT_EQ(fileBytes(), c.bytes);  // loading never rewrites the file
    }
}

TEST_F(GameSaveTest, AnyJsonObjectIsTakenAsItStands) {
    struct Case {
        const char* what;
        std::string bytes;
        json want;
    };
    // The stored length decides where the text ends. In "bytes after the text" it is 29, so the
    // junk never reaches the parser, whereas the extra braces in the case above were counted in
    // the length and spoiled the parse. Fields that are absent are not filled in from the default.
    const std::vector<Case> cases = {
        {"members in another order", framed(R"({"effects":0,"saved":true,"music":1,"curChapter":12})"),
         {{"saved", true}, {"curChapter", 12}, {"music", 1}, {"effects", 0}}},
        {"white space", framed(" {\n\"saved\" : true ,\t\"curChapter\":2 }\r\n"),
         {{"saved", true}, {"curChapter", 2}}},
        {"bytes after the text", framed(R"({"saved":true,"curChapter":5})") + "trailing junk",
         {{"saved", true}, {"curChapter", 5}}},
        // Replacing a record that is not marked saved is the host's business, not the reader's.
        {"saved false", framed(R"({"saved":false,"curChapter":9})"), {{"saved", false}, {"curChapter", 9}}},
        {"empty object", framed("{}"), json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(c.bytes);
        EXPECT_EQ(GameSave::load(rt), c.want);
    }
}

TEST_F(GameSaveTest, AFileThatCannotBeOpenedGivesTheDefaultWithoutTheErrorLine) {
    // A directory under the save file's name exists but can't be opened as a file.
    std::filesystem::create_directory(file());
    EXPECT_EQ(GameSave::load(rt), GameSave::defaultRecord());
    EXPECT_FALSE(loggedStartingWith(kCouldntLoad));
    EXPECT_TRUE(logged(kDefaultText));

    rt.storage = nullptr;
    EXPECT_EQ(GameSave::load(rt), GameSave::defaultRecord());
    GameSave::save(rt, kDefaultText);  // nowhere to write: nothing happens
}

TEST_F(GameSaveTest, ExtraFieldsAreCarriedThroughASave) {
    const json legacy = {{"x", {1, 2}}, {"y", "old"}};
    putFile(framed(json{{"saved", true}, {"curChapter", 3}, {"music", 0}, {"effects", 1}, {"legacy", legacy}}.dump()));
    json record = GameSave::load(rt);
    record["curChapter"] = 4;
    GameSave::save(rt, record.dump());
    storage->flush();
    const json back = GameSave::load(rt);
    EXPECT_EQ(back["legacy"], legacy);
    EXPECT_EQ(back["curChapter"], 4);
    EXPECT_EQ(back["music"], 0);
}

TEST_F(GameSaveTest, TheFileAlwaysHoldsTheOldOrTheNewRecord) {
    // Filled completely before the reader thread starts, so both threads can use it without a
    // lock.
    std::set<std::string> allowed;
    const std::string first = framed(kDefaultText);
    putFile(first);
    allowed.insert(first);
    std::vector<std::string> texts;
    // Neighbouring sizes jump both ways: the padding is 4764 characters at i = 12 and 161 at i =
    // 13.
    for (int i = 0; i < 150; ++i) {
        // Records of very different sizes, so a torn or overlapping write would show.
        texts.push_back(json{{"saved", true}, {"curChapter", i % 21}, {"music", i % 2}, {"effects", 1},
                             {"pad", std::string((i * 397) % 5000, 'p')}}.dump());
        allowed.insert(framed(texts.back()));
    }

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    // Written by the reader thread alone and examined after the join, so it needs no lock.
    std::vector<std::string> bad;
    std::thread reader([&] {
        while (!stop) {
            // A moment without a file would read as empty, which is not an allowed content, so a
            // gap during replacement is caught too.
            std::string bytes = fileBytes();
            if (!allowed.count(bytes) && bad.size() < 5) bad.push_back(bytes.substr(0, 40));
            ++reads;
        }
    });
    for (const auto& t : texts) GameSave::save(rt, t);
    // The reader keeps running until the pending writes are done; stopping it earlier would leave
    // some of them unobserved.
    storage->flush();
    stop = true;
    reader.join();

    // Guards against passing merely because the reader never got a turn.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(bad, std::vector<std::string>{});
    EXPECT_EQ(fileBytes(), framed(texts.back()));  // the last save wins
}

TEST_F(GameSaveTest, ARecordTooLongForTheFormatLeavesTheOldFile) {
    const std::string old = framed(kDefaultText);
    putFile(old);
    // Exactly at the limit is fine; one byte more cannot be framed.
    auto textOfSize = [](std::size_t n) {
        // The record with empty padding is 23 bytes, so a size of 65535 needs 65512 letters, each
        // adding one byte. A size below 23 would make the unsigned subtraction wrap.
        std::string t = json{{"saved", true}, {"pad", ""}}.dump();
        json r = {{"saved", true}, {"pad", std::string(n - t.size(), 'x')}};
        return r.dump();
    };
    const std::string atLimit = textOfSize(65535);
    const std::string over = textOfSize(65536);
    ASSERT_EQ(atLimit.size(), 65535u);
    ASSERT_EQ(over.size(), 65536u);

    log.clear();
    GameSave::save(rt, over);
    // Gives a wrongly queued write the chance to reach the file before the comparison.
    storage->flush();
    EXPECT_EQ(fileBytes(), old);
    EXPECT_TRUE(loggedStartingWith("Couldn't save"));

    // A refused save must not block the next one; this length is stored as FF FF.
    GameSave::save(rt, atLimit);
    storage->flush();
    EXPECT_EQ(fileBytes(), framed(atLimit));
    EXPECT_EQ(GameSave::load(rt), json::parse(atLimit));
}

TEST_F(GameSaveTest, ASwitchTurnedOffIsReadBackAfterARestart) {
    json record = GameSave::load(rt);
    record["music"] = 0;
    GameSave::save(rt, record.dump());
    storage.reset();  // quitting: the writer finishes what was asked of it
    // Until this runs, the runtime still points at the destroyed storage, so nothing may load or
    // save in between.
    startStorage();
    EXPECT_EQ(GameSave::load(rt)["music"], 0);
}

TEST_F(GameSaveTest, TheMirrorIsOnDiskAtOnceAndKeepsKeysALaterRecordLacks) {
    const std::string name = "com.varnook.Raroru";
    museum::LocalStorage::saveData(rt, name, {{"saved", true}, {"curChapter", 2}, {"music", 1}, {"effects", 1},
                                              {"legacy", "yes"}});
    // Read with no flush before it, which is what proves the mirror is written at once.
    std::ifstream in(dir / (name + ".kv"));
    const json onDisk = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(onDisk["curChapter"], 2);
    EXPECT_EQ(onDisk["legacy"], "yes");

    // This record has no "legacy", so finding that key afterwards shows that saving merges into
    // the stored keys instead of replacing them.
    museum::LocalStorage::saveData(rt, name, {{"saved", true}, {"curChapter", 3}, {"music", 0}, {"effects", 1}});
    rt::SharedStore store(*storage, name);
    EXPECT_EQ(store.get("curChapter"), 3);
    EXPECT_EQ(store.get("music"), 0);
    EXPECT_EQ(store.get("legacy"), "yes");
    EXPECT_FALSE(std::filesystem::exists(file()));  // the mirror never touches the save file
}
