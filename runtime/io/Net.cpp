/*
 * Fetches web addresses with libcurl's multi interface on one worker thread per Net. get() queues
 * a request under the mutex and wakes the worker, whose loop in run() starts queued requests,
 * drives the open transfers and hands completed ones to finish(). finish() builds the NetResult
 * and posts the callback to the EventQueue. The mutex guards the incoming queue, the in-flight
 * count and the stop flag, while the open transfers belong to the worker alone.
 */
#include "runtime/io/Net.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "runtime/EventQueue.h"

#ifndef RARORU_VERSION
// Must be a string literal, as it is joined to the user agent by literal concatenation.
#define RARORU_VERSION "dev"
#endif

namespace rt {

namespace {

// Each Net has its own worker, so the flag keeps two of them from running the global set-up at
// once.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only s is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(const std::string& url) {
    std::size_t rest;
    if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;  // no blanks or control characters anywhere
    }
    const std::size_t end = url.find_first_of("/?#", rest);
    std::string authority = url.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    // The last '@' ends the user part, so an earlier one counts as part of it.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return !host.empty();
}

struct Net::Impl {
    struct Request {
        std::string url;
        std::function<void(const NetResult&)> done;
    };
    // Lives on the heap because libcurl keeps raw pointers to it and to errorText; moving the
    // unique_ptr into the map leaves its address unchanged.
    struct Transfer {
        CURL* easy = nullptr;
        std::string body;
        std::size_t maxBytes = 0;
        bool tooBig = false;
        char errorText[CURL_ERROR_SIZE] = {};
        std::function<void(const NetResult&)> done;
    };

    // Nothing is set up until the first request: most starts of the game make
    // none before the main menu shows, and the library's set-up (its TLS
    // configuration among it) then costs the start nothing.
    Impl(EventQueue& q, NetOptions o) : queue(q), options(o) {}

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            // If multi is still null, the worker has yet to enter its loop and will see stopping
            // on the first pass.
            if (multi) curl_multi_wakeup(multi);
        }
        // The lock is released before this, since the worker needs the mutex to leave its loop.
        if (worker.joinable()) worker.join();
        if (multi) curl_multi_cleanup(multi);
    }

    // A request was queued (mutex held): the worker starts, or looks at it.
    void wake() {
        // A worker that has not yet published multi needs no wake-up: it takes the incoming queue
        // after doing so.
        if (!worker.joinable()) worker = std::thread([this] { run(); });
        else if (multi) curl_multi_wakeup(multi);
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t len = size * count;
        // A body of exactly maxBytes is accepted; one byte more ends the transfer. tooBig lets
        // finish() tell this abort from other write errors.
        if (t->body.size() + len > t->maxBytes) {
            t->tooBig = true;
            return 0;  // any other count than len aborts the transfer
        }
        t->body.append(data, len);
        return len;
    }

    void start(Request req) {
        auto t = std::make_unique<Transfer>();
        t->easy = curl_easy_init();
        t->maxBytes = options.maxBytes;
        t->done = std::move(req.done);
        CURL* e = t->easy;
        // At least 1 ms, because libcurl does not treat 0 as an immediate time-out: 0.0004 seconds
        // would otherwise be cut to 0.
        const long timeoutMs = std::max(1L, static_cast<long>(options.timeoutSeconds * 1000.0));
        curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same schemes, so a server cannot lead the transfer to another
        // protocol.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for time-outs, which is needed in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Stops early when the server announces too large a size; onData() catches bodies whose
        // size was not known beforehand.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Raroru/" RARORU_VERSION);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_multi_add_handle(multi, e);
        active.emplace(e, std::move(t));
    }

    // Runs on the worker. The Transfer is taken out of the map but lives until the end of this
    // function, so errorText is still valid when it is copied and when the handle is cleaned up.
    void finish(CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        curl_multi_remove_handle(multi, easy);

        NetResult r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t->body);
        if (code != CURLE_OK) {
            if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
            } else if (t->errorText[0]) {
                r.error = t->errorText;
            } else {
                r.error = curl_easy_strerror(code);
            }
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        curl_easy_cleanup(easy);

        if (t->done) {
            queue.post([done = std::move(t->done), r = std::move(r)] { done(r); });
        }
        // The count drops only after the callback is posted, so once waitIdle() returns, the
        // callbacks of finished requests are already in the queue.
        std::lock_guard<std::mutex> lock(mutex);
        --inFlight;
        if (inFlight == 0) idle.notify_all();
    }

    void run() {
        initCurlOnce();
        CURLM* m = curl_multi_init();
        {
            std::lock_guard<std::mutex> lock(mutex);
            multi = m;
        }
        for (;;) {
            // Requests are swapped out under the lock and started without it, so get() does not
            // wait on libcurl's work.
            std::deque<Request> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
            }
            for (auto& req : fresh) start(std::move(req));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                // The message is no longer valid once finish() removes the handle, so its handle
                // and code are passed by value.
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            }
            // Sleeps up to a second, or until there is socket activity or a wake-up. A wake-up
            // sent before the poll begins makes it return at once, so a request queued in between
            // is not held back.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: requests still open are dropped without a callback.
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        active.clear();
        std::lock_guard<std::mutex> lock(mutex);
        incoming.clear();
        // Releases a thread blocked in waitIdle(), as dropped requests never reach finish().
        inFlight = 0;
        idle.notify_all();
    }

    EventQueue& queue;
    NetOptions options;
    CURLM* multi = nullptr;  // written once, by the worker, under the mutex

    mutable std::mutex mutex;
    std::condition_variable idle;
    std::deque<Request> incoming;
    int inFlight = 0;
    bool stopping = false;

    std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread worker;
};

Net::Net(EventQueue& queue, NetOptions options)
    : impl_(std::make_unique<Impl>(queue, options)) {}

// Defined here, where Impl is complete. It blocks until the worker has ended.
Net::~Net() = default;

// A refused address is reported through the queue, so done does not run inside get(). It is not
// counted by pending().
void Net::get(const std::string& url, std::function<void(const NetResult&)> done) {
    if (!isWebAddress(url)) {
        NetResult r;
        r.error = "not an http or https address: " + url;
        if (done) impl_->queue.post([done = std::move(done), r = std::move(r)] { done(r); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        ++impl_->inFlight;
        impl_->incoming.push_back(Impl::Request{url, std::move(done)});
        impl_->wake();
    }
}

int Net::pending() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->inFlight;
}

// Waits for transfers, not callbacks: those run later, when the queue is processed.
void Net::waitIdle() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->inFlight == 0; });
}

}  // namespace rt
