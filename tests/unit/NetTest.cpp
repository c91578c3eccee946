/*
 * Runs rt::Net against a small HTTP server on the local machine, and the two UrlOpener kinds
 * without a browser. A request is answered off the test's thread, its result waits in an
 * EventQueue, and the callback runs when the test drains that queue, so a test has to drain before
 * it looks at what a callback stored. The desktop opener tests put a script in place of the real
 * opener and read back the arguments it got.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/EventQueue.h"
#include "runtime/io/Net.h"
#include "runtime/io/UrlOpener.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyHttpServer.h"

using namespace std::chrono_literals;
using testing_support::TempDir;
using testing_support::TinyHttpServer;
using testing_support::nap;

namespace {

// Body limit given to Net: a body of exactly this size must pass and one byte more must fail, as
// /exact and /big check.
constexpr std::size_t kCap = 1000;
using rt::NetResult;

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);
        server.route("/good", [](int fd, auto&) { TinyHttpServer::send(fd, TinyHttpServer::response(200, "hello")); });
        server.route("/empty", [](int fd, auto&) { TinyHttpServer::send(fd, TinyHttpServer::response(204, "")); });
        server.route("/exact", [](int fd, auto&) {
            TinyHttpServer::send(fd, TinyHttpServer::response(200, std::string(kCap, 'e')));
        });
        server.route("/gone", [](int fd, auto&) { TinyHttpServer::send(fd, TinyHttpServer::response(410, "gone")); });
        server.route("/broken", [](int fd, auto&) { TinyHttpServer::send(fd, TinyHttpServer::response(500, "oops")); });
        // The nap is far longer than the 0.4 second limit used for the table of answers, and
        // longer than the deadlines of the tests that time this route.
        server.route("/slow", [](int fd, auto& stopping) {
            nap(3000ms, stopping);
            TinyHttpServer::send(fd, TinyHttpServer::response(200, "late"));
        });
        server.route("/big", [](int fd, auto&) {
            TinyHttpServer::send(fd, TinyHttpServer::response(200, std::string(kCap + 1, 'b')));
        });
        // No length announced: the cap must stop the download while it streams.
        server.route("/endless", [](int fd, auto& stopping) {
            TinyHttpServer::send(fd, "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");
            for (int i = 0; i < 2000 && !stopping; ++i) TinyHttpServer::send(fd, std::string(512, 'x'));
        });
        server.route("/to-good", [this](int fd, auto&) {
            TinyHttpServer::send(fd, TinyHttpServer::response(302, "", true, "Location: " + server.url("/good") + "\r\n"));
        });
        // Same port, so a followed redirect would show up as a request the server cannot parse.
        server.route("/to-ftp", [this](int fd, auto&) {
            // The address starts with http, so substr(4) keeps everything from the colon on and
            // only the scheme changes.
            const std::string ftp = "ftp" + server.url("/x").substr(4);
            TinyHttpServer::send(fd, TinyHttpServer::response(302, "", true, "Location: " + ftp + "\r\n"));
        });
        server.route("/to-file", [](int fd, auto&) {
            TinyHttpServer::send(fd, TinyHttpServer::response(302, "", true, "Location: file:///etc/hostname\r\n"));
        });
        server.start();
    }

    // Runs one request to completion and returns what the callback saw.
    NetResult fetch(rt::Net& net, const std::string& url) {
        std::optional<rt::NetResult> got;
        net.get(url, [&](const rt::NetResult& r) { got = r; });
        // waitIdle lets the request finish, which only puts the callback in the queue; drain then
        // runs it on this thread while got is still alive.
        net.waitIdle();
        queue.drain();
        EXPECT_TRUE(got.has_value()) << url;
        return got.value_or(rt::NetResult{});
    }

    TinyHttpServer server;
    rt::EventQueue queue;
};

}  // namespace

TEST_F(NetTest, ResultsForEachKindOfAnswer) {
    rt::Net net(queue, rt::NetOptions{0.4, kCap});
    struct Case {
        std::string path;
        bool ok;
        long status;
        std::string body;       // checked when ok
        std::string errorPart;  // checked when !ok
    };
    const std::vector<Case> cases = {
        {"/good", true, 200, "hello", ""},
        {"/empty", true, 204, "", ""},
        {"/exact", true, 200, std::string(kCap, 'e'), ""},
        {"/to-good", true, 200, "hello", ""},
        {"/missing", false, 404, "", "404"},
        {"/gone", false, 410, "", "410"},
        {"/broken", false, 500, "", "500"},
        {"/big", false, 0, "", "larger"},
        {"/endless", false, 0, "", "larger"},
        {"/slow", false, 0, "", ""},
        {"/to-file", false, 0, "", ""},
        {"/to-ftp", false, 0, "", "ftp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        NetResult r = fetch(net, server.url(c.path));
        EXPECT_EQ(r.ok, c.ok);
        if (c.status) {
            EXPECT_EQ(r.status, c.status);
        }
        if (c.ok) {
            EXPECT_EQ(r.body, c.body);
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_NE(r.error, "");
            if (!c.errorPart.empty()) {
                EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
            }
            EXPECT_LE(r.body.size(), kCap);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // the slow page is cut off
    }
    EXPECT_EQ(server.hits("/good"), 2);  // once directly, once through the redirect
    EXPECT_EQ(server.hits(""), 0);       // the ftp redirect was not followed
}

TEST_F(NetTest, CallbacksRunOnlyWhenTheQueueIsDrained) {
    rt::Net net(queue);
    int calls = 0;
    std::thread::id where;
    net.get(server.url("/good"), [&](const NetResult& r) {
        ++calls;
        where = std::this_thread::get_id();
        EXPECT_EQ(r.body, "hello");
    });
    net.get("ftp://127.0.0.1/file", [&](const NetResult& r) {
        ++calls;
        EXPECT_FALSE(r.ok);
    });
    net.waitIdle();
    EXPECT_EQ(net.pending(), 0);
    // Gives a callback started from another thread time to show up; both must still be waiting in
    // the queue.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(queue.empty());
    // The refused ftp address reports through the queue as well, so two callbacks run.
    EXPECT_EQ(queue.drain(), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(NetTest, OtherSchemesAreRefusedWithoutTouchingTheNetwork) {
    rt::Net net(queue);
    for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/",
                                   "javascript:alert(1)", "", "http://", "127.0.0.1/good",
                                   "dict://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(rt::isWebAddress(url));
        NetResult r = fetch(net, url);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error, "");
    }
}

TEST(WebAddressTest, AcceptsOnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* url;
        bool web;
    };
    // A user name or a port does not stand in for a host, letter case of the scheme does not
    // matter, and a space or line break makes the address fail.
    const std::vector<Case> cases = {
        {"http://a", true},
        {"https://example.com/path?q=1#f", true},
        {"HTTPS://Example.com", true},
        {"http://user@host:8080/", true},
        {"http://[::1]:80/", true},
        {"http:/a", false},
        {"https://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {" http://a", false},
        {"http://a b", false},
        {"http://a\n", false},
        {"httpx://a", false},
        {"mailto:x@y", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::isWebAddress(c.url), c.web) << c.url;
}

TEST_F(NetTest, ASlowRequestDoesNotHoldUpOthers) {
    // Five seconds is longer than /slow needs, so the slow request stays open instead of timing
    // out while the quick one is awaited.
    rt::Net net(queue, rt::NetOptions{5.0, kCap});
    bool slowDone = false, goodDone = false;
    net.get(server.url("/slow"), [&](const NetResult&) { slowDone = true; });
    net.get(server.url("/good"), [&](const NetResult& r) { goodDone = r.ok; });
    // The quick one may already be through on the worker; the slow one cannot be.
    EXPECT_GE(net.pending(), 1);
    EXPECT_LE(net.pending(), 2);
    // Two seconds is less than the nap of /slow: if the quick request had to queue behind it, the
    // loop would run out first. Draining inside the loop is what lets goodDone change.
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (!goodDone && std::chrono::steady_clock::now() < until) {
        queue.drain();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(goodDone);
    EXPECT_FALSE(slowDone);
    EXPECT_EQ(net.pending(), 1);
}

TEST_F(NetTest, ShuttingDownDropsOpenRequestsPromptly) {
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    {
        rt::Net net(queue, rt::NetOptions{10.0, kCap});
        net.get(server.url("/slow"), [&](const NetResult&) { called = true; });
        // Waits until the server has counted the request, so that Net is destroyed with it open
        // and not before it was sent.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (server.hits("/slow") == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    }
    // Below both the three seconds of /slow and the ten of the request limit, so leaving the block
    // cannot have waited for either.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    queue.drain();
    EXPECT_FALSE(called);
}

// The worker starts with the first request: going away before it is set up, or
// with no request ever made, neither waits nor calls back.
TEST_F(NetTest, ShuttingDownRightAfterTheFirstRequestOrWithoutOne) {
    const auto start = std::chrono::steady_clock::now();
    { rt::Net idle(queue, rt::NetOptions{10.0, kCap}); }
    bool called = false;
    // Repeated because each round may catch the worker at a different point of starting up; net is
    // destroyed at the end of each round, and all twenty share the two seconds.
    for (int i = 0; i < 20; ++i) {
        rt::Net net(queue, rt::NetOptions{10.0, kCap});
        net.get(server.url("/slow"), [&](const NetResult&) { called = true; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    queue.drain();
    EXPECT_FALSE(called);
}

// ---------------------------------------------------------------- opening addresses

TEST(RecordingUrlOpenerTest, RecordsWebAddressesAndRefusesOthers) {
    rt::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("https://example.com/embed/abc"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("-h"));
    EXPECT_TRUE(opener.open("http://example.com/"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/embed/abc", "http://example.com/"}));
}

// PATH is narrowed to a temporary directory holding a script named xdg-open, so DesktopUrlOpener
// finds that one and no real browser starts. PATH belongs to the whole process, which is why
// TearDown puts it back.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // A stand-in desktop opener that records its arguments, one per line.
        const auto script = dir / "xdg-open";
        // The script writes the argument count and then the arguments to a side file and renames
        // it at the end, so that a file named opened is complete as soon as it exists. mv needs
        // its full path because PATH no longer holds the system directories.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$RARORU_TEST_OPENED\"\n"
                                 "echo \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                 "/bin/mv \"$out.tmp\" \"$out\"\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", dir.path().c_str(), 1);
        ::setenv("RARORU_TEST_OPENED", (dir / "opened").c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // Polls because open can return before the script has written its record. After five seconds
    // it reads anyway, and a file that is not there gives an empty string, so the test fails and
    // does not hang.
    std::string waitForRecord() {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!std::filesystem::exists(dir / "opened") && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        std::ifstream in(dir / "opened");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir;
    std::string oldPath;
};

TEST_F(DesktopUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    rt::DesktopUrlOpener opener;
    // Holds characters a shell would act on: it would split at the semicolon, turn ${IFS} into a
    // space and let touch make a file named pwned. The leading 1 in the record is the argument
    // count, so the address arrived whole.
    const std::string url = "https://example.com/a;touch${IFS}pwned'\"`id`$(id)&b=|c";
    EXPECT_TRUE(opener.open(url));
    EXPECT_EQ(waitForRecord(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopUrlOpenerTest, RefusesOtherAddressesAndAMissingOpener) {
    rt::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("--help"));
    // With the script gone PATH leads to no opener at all, and open has to report that by
    // returning false.
    std::filesystem::remove(dir / "xdg-open");
    EXPECT_FALSE(opener.open("https://example.com/"));
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(dir / "opened"));
}
