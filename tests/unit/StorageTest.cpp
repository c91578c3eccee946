/*
 * Unit tests for length-prefixed string streams, a folder-backed file storage with immediate and
 * background writes, the choice of data folder, and a JSON key-value store kept in that storage.
 * The stream tests work purely in memory. The storage tests share a fixture holding a temporary
 * folder, and look at the disk with plain file streams, so results are checked independently of
 * the storage itself. Background writes are queued by one call and awaited by a flush or by
 * destroying the storage, so their results are examined only after one of those.
 */
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/io/SharedStore.h"
#include "runtime/io/Storage.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

// A file that can't be opened gives an empty string, just as an empty file does, so callers
// compare with non-empty content. Binary mode keeps the bytes as they are on disk.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes around the storage to plant a starting state. The stream closes when the function returns,
// so the bytes are visible to whoever opens the file next.
void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every entry of dir other than the given names (leftover temporary files, say).
std::vector<std::string> strayFiles(const std::filesystem::path& dir,
                                    const std::vector<std::string>& expected) {
    // Looks at one level only and in unspecified order. Callers compare the result with an empty
    // list, so order doesn't matter and a failure prints the offending names.
    std::vector<std::string> stray;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) stray.push_back(name);
    }
    return stray;
}

// Taking ints lets values such as 0xFF be listed without a narrowing error, and zero bytes
// survive, whereas a string built from a plain literal would end at the first one.
std::string bytesOf(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- streams

TEST(StreamTest, WritesBigEndianLengthThenBytes) {
    struct Case {
        std::string text;
        std::string prefix;
    };
    // 256 is the shortest length that needs the high byte, so {1, 0} would show up swapped if the
    // order were little-endian. 65535 is the largest length two bytes can hold.
    const std::vector<Case> cases = {
        {"", bytesOf({0, 0})},
        {"abc", bytesOf({0, 3})},
        {std::string(256, 'x'), bytesOf({1, 0})},
        {std::string(65535, 'y'), bytesOf({0xFF, 0xFF})},
        {"\xC3\xA9t\xC3\xA9", bytesOf({0, 5})},  // the count is in bytes, not characters
    };
    for (const auto& c : cases) {
        rt::OutputStream out;
        out.writeUTF(c.text);
        EXPECT_EQ(out.bytes(), c.prefix + c.text) << "length " << c.text.size();
        rt::InputStream in(out.bytes());
        EXPECT_EQ(in.readUTF(), c.text);
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(StreamTest, TooLongStringIsRefusedAndNothingIsWritten) {
    rt::OutputStream out;
    out.writeUTF("a");
    // 65536 is one more than the prefix can express. The "a" written beforehand shows that the
    // refusal leaves earlier output intact and adds not even a prefix.
    EXPECT_THROW(out.writeUTF(std::string(65536, 'z')), std::length_error);
    EXPECT_EQ(out.bytes(), bytesOf({0, 1}) + "a");
}

TEST(StreamTest, ReadsSeveralStringsInOrderAndLeavesTheRest) {
    rt::OutputStream out;
    out.writeUTF("first");
    out.writeUTF("");
    out.writeUTF("third");
    // The empty string still takes its two prefix bytes. If it were skipped, "third" would come
    // back in its place and the count of four left for "tail" would be off.
    rt::InputStream in(out.bytes() + "tail");
    EXPECT_EQ(in.readUTF(), "first");
    EXPECT_EQ(in.readUTF(), "");
    EXPECT_EQ(in.readUTF(), "third");
    EXPECT_EQ(in.remaining(), 4u);
}

TEST(StreamTest, BadDataThrowsWithAReadableText) {
    // The first four fail on length, the rest on content: 0xC3 must be followed by a byte from
    // 0x80 to 0xBF, and 0xC0 0xAF spells "/" in two bytes where one is required.
    const std::vector<std::string> cases = {
        "",                                 // nothing at all
        bytesOf({0}),                       // half a length
        bytesOf({0, 5}) + "abc",            // shorter than announced
        bytesOf({0xFF, 0xFF}),              // announces 65535, holds none
        bytesOf({0, 2, 0xC3, 0x28}),        // broken two-byte sequence
        bytesOf({0, 3, 0xED, 0xA0, 0x80}),  // encoded surrogate
        bytesOf({0, 2, 0xC0, 0xAF}),        // overlong form
        bytesOf({0, 1, 0xFF}),
    };
    for (const auto& bytes : cases) {
        rt::InputStream in(bytes);
        // ADD_FAILURE doesn't stop the loop, so the remaining cases still run. An exception of
        // another type isn't caught here and fails the whole test.
        try {
            in.readUTF();
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST(StreamTest, AcceptsEveryWellFormedSequenceLength) {
    // 1, 2, 3 and 4 byte characters, including the highest code point.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8\xF4\x8F\xBF\xBF";
    rt::OutputStream out;
    out.writeUTF(text);
    rt::InputStream in(out.bytes());
    EXPECT_EQ(in.readUTF(), text);
}

// ---------------------------------------------------------------- storage

class StorageTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees another's files.
    // Storages are locals of the test bodies and are therefore gone before this folder object is
    // destroyed.
    TempDir dir;
};

TEST_F(StorageTest, CreatesItsFolder) {
    // Two missing levels, so creating just the last folder wouldn't be enough.
    const auto nested = dir / "a" / "b";
    rt::Storage storage(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(storage.writeNow("x", "1"));
    EXPECT_EQ(slurp(nested / "x"), "1");
}

TEST_F(StorageTest, ReadExistsAndCreateEmpty) {
    rt::Storage storage(dir.path());
    using Status = rt::ReadResult::Status;
    EXPECT_FALSE(storage.exists("f"));
    EXPECT_EQ(storage.read("f", 100).status, Status::Missing);

    EXPECT_TRUE(storage.createEmpty("f"));
    EXPECT_TRUE(storage.exists("f"));
    EXPECT_TRUE(storage.read("f", 100).ok());
    EXPECT_EQ(storage.read("f", 100).bytes, "");

    // The explicit length carries the zero byte along; without it the string would stop after
    // "kept".
    spit(dir / "f", std::string("kept\0bytes", 10));
    EXPECT_TRUE(storage.createEmpty("f"));  // never truncates what is there
    EXPECT_EQ(storage.read("f", 100).bytes, std::string("kept\0bytes", 10));
    EXPECT_EQ(storage.read("f", 10).bytes, std::string("kept\0bytes", 10));  // exactly the bound
    EXPECT_EQ(storage.read("f", 9).status, Status::TooLarge);

    // Something exists under this name but isn't a file, which must be told apart from Missing,
    // and createEmpty can't count it as already done.
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(storage.read("folder", 100).status, Status::NotRegular);
    EXPECT_FALSE(storage.createEmpty("folder"));
}

TEST_F(StorageTest, WriteNowReplacesWholeFileAndLeavesNoTemporaryFiles) {
    rt::Storage storage(dir.path());
    // The old content is much longer than the new: overwriting in place without truncating would
    // leave 997 old bytes behind "new".
    spit(dir / "f", std::string(1000, 'o'));
    EXPECT_TRUE(storage.writeNow("f", "new"));
    EXPECT_EQ(slurp(dir / "f"), "new");
    EXPECT_EQ(strayFiles(dir.path(), {"f"}), std::vector<std::string>{});
}

TEST_F(StorageTest, FailedWriteKeepsOldContentAndCleansUp) {
    rt::Storage storage(dir.path());
    // A folder stands where the file should go: the rename must fail.
    std::filesystem::create_directory(dir / "busy");
    spit(dir / "busy" / "inside", "old");
    EXPECT_FALSE(storage.writeNow("busy", "new"));
    EXPECT_EQ(slurp(dir / "busy" / "inside"), "old");
    // The parent folder doesn't exist and must not be created on the way, since strayFiles would
    // then list "missing".
    EXPECT_FALSE(storage.writeNow("missing/f", "new"));
    EXPECT_EQ(strayFiles(dir.path(), {"busy"}), std::vector<std::string>{});

    // Starts as true so that only the callback can turn it false. The callback holds references to
    // these locals, so flush() has to come before they are read.
    bool result = true;
    std::string reason;
    storage.writeLater("busy", "new", [&](bool ok, const std::string& why) { result = ok, reason = why; });
    storage.flush();
    EXPECT_FALSE(result);
    EXPECT_NE(reason.find("cannot replace"), std::string::npos) << reason;
    EXPECT_EQ(strayFiles(dir.path(), {"busy"}), std::vector<std::string>{});
}

TEST_F(StorageTest, BackgroundWritesApplyInOrderAndFlushWaitsForThem) {
    rt::Storage storage(dir.path());
    constexpr int kWrites = 200;
    std::vector<int> order;  // only the writer thread touches it until flush() returns
    for (int i = 0; i < kWrites; ++i) {
        // A failed write records -1 instead of its index, so the comparison below checks success
        // and order together.
        storage.writeLater("f", "write " + std::to_string(i),
                           [&order, i](bool ok, const std::string&) { order.push_back(ok ? i : -1); });
        storage.writeLater("g" + std::to_string(i % 3), std::to_string(i));
    }
    storage.flush();
    // Stops the test here if callbacks are missing, because the loop below indexes up to kWrites -
    // 1.
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kWrites));
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(slurp(dir / "f"), "write 199");
    // Each file keeps the last i with its remainder: 198 % 3 is 0, 199 % 3 is 1 and 197 % 3 is 2.
    EXPECT_EQ(slurp(dir / "g0"), "198");
    EXPECT_EQ(slurp(dir / "g1"), "199");
    EXPECT_EQ(slurp(dir / "g2"), "197");
    EXPECT_EQ(strayFiles(dir.path(), {"f", "g0", "g1", "g2"}), std::vector<std::string>{});
}

// With an empty queue there is no completion to wait for, so a flush that waited for one would
// hang here.
TEST_F(StorageTest, FlushWithNothingQueuedReturns) {
    rt::Storage storage(dir.path());
    storage.flush();
    storage.flush();
}

TEST_F(StorageTest, DestructionFinishesQueuedWrites) {
    {
        // No flush on purpose: the end of this block runs the destructor, which has to drain the
        // queue before the file is read.
        rt::Storage storage(dir.path());
        for (int i = 0; i <= 50; ++i) storage.writeLater("f", std::string(10000, 'a' + i % 26) + std::to_string(i));
    }
    // 50 % 26 is 24, so the last write is 10000 times 'y' followed by "50".
    EXPECT_EQ(slurp(dir / "f"), std::string(10000, 'a' + 50 % 26) + "50");
}

TEST_F(StorageTest, ReadersOnlyEverSeeAWholeOldOrNewFile) {
    rt::Storage storage(dir.path());
    // The two contents differ in both length and letter, so a partial file or a mixture equals
    // neither.
    const std::string a(200000, 'a');
    const std::string b(300000, 'b');
    // The file must exist before the reader starts, as a missing one reads as an empty string and
    // would count as torn.
    ASSERT_TRUE(storage.writeNow("f", a));

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!stop) {
            std::string got = slurp(dir / "f");
            if (got != a && got != b) ++torn;
            ++reads;
        }
    });
    // Even i writes b and odd i writes a. Beginning with b after the initial a, and ending on a
    // before the next loop begins with b, each write changes the content.
    for (int i = 0; i < 60; ++i) storage.writeLater("f", i % 2 ? a : b);
    storage.flush();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(storage.writeNow("f", i % 2 ? a : b));
    // Must precede the join, since the reader loops until it sees this flag.
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

// ---------------------------------------------------------------- data folder

TEST(DefaultDataDirTest, FollowsTheDesktopDataFolderRules) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        std::filesystem::path want;
    };
    const std::vector<Case> cases = {
        {"/data/x", "/home/p", "/data/x/raroru"},
        {nullptr, "/home/p", "/home/p/.local/share/raroru"},
        {"", "/home/p", "/home/p/.local/share/raroru"},
        {"relative/dir", "/home/p", "/home/p/.local/share/raroru"},  // only absolute paths count
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the loop, because setenv may invalidate the pointers getenv returned. The
    // optional keeps an unset variable distinct from an empty one.
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    for (const auto& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1); else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(rt::defaultDataDir(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT rather than ASSERT, so a mismatch still reaches this point.
    if (savedXdg) ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1); else ::unsetenv("HOME");
}

// ---------------------------------------------------------------- shared store

TEST_F(StorageTest, SharedStorePersistsAndKeepsKeysOnceStored) {
    rt::Storage storage(dir.path());
    {
        rt::SharedStore store(storage, "com.example.Store");
        EXPECT_EQ(store.fileName(), "com.example.Store.kv");
        EXPECT_TRUE(store.get("a").is_null());
        store.set("a", 1);
        store.set("b", "two");
        store.set("c", nlohmann::json::array({1, 2}));
        EXPECT_EQ(store.get("b"), "two");
        ASSERT_TRUE(store.flush());
    }
    // Flushed at once: on disk before any background writes are awaited.
    auto onDisk = nlohmann::json::parse(slurp(dir / "com.example.Store.kv"));
    EXPECT_EQ(onDisk, (nlohmann::json{{"a", 1}, {"b", "two"}, {"c", {1, 2}}}));

    {
        rt::SharedStore store(storage, "com.example.Store");
        EXPECT_EQ(store.get("a"), 1);
        // This store sets only "a", so finding "b" and "c" afterwards shows that stored keys are
        // carried over when the file is rewritten.
        store.set("a", 5);  // a later record without b and c
        ASSERT_TRUE(store.flush());
    }
    rt::SharedStore again(storage, "com.example.Store");
    EXPECT_EQ(again.get("a"), 5);
    EXPECT_EQ(again.get("b"), "two");
    EXPECT_EQ(again.get("c"), nlohmann::json::array({1, 2}));

    // Another name means another file, so keys aren't shared between stores.
    rt::SharedStore other(storage, "other");
    EXPECT_TRUE(other.get("a").is_null());
}

TEST_F(StorageTest, SharedStoreStartsAfreshOverAnUnreadableFile) {
    rt::Storage storage(dir.path());
    // Covers text that isn't JSON, valid JSON that isn't an object, an empty file and an object
    // cut short. Each must act as an empty store, and the next flush replaces the junk entirely.
    for (const std::string junk : {"not json", "[1,2]", "", "{\"a\":"}) {
        spit(dir / "s.kv", junk);
        rt::SharedStore store(storage, "s");
        EXPECT_TRUE(store.get("a").is_null()) << junk;
        store.set("k", true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(nlohmann::json::parse(slurp(dir / "s.kv")), (nlohmann::json{{"k", true}}));
    }
}
