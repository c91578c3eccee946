#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class EventQueue;

struct NetResult {
    bool ok = false;          // false on an input/output error (no connection, time-out, HTTP error, too big)
    long status = 0;          // HTTP status, 0 if none
    std::string body;         // bytes received
    std::string error;        // readable reason when !ok
};

struct NetOptions {
    double timeoutSeconds = 10.0;
    std::size_t maxBytes = 4 * 1024 * 1024;
};

// Web requests on a worker thread; the callback runs on the event thread
// (through the EventQueue). Only http:// and https:// addresses are fetched;
// anything else fails at once (delivered through the queue all the same).
// Requests run side by side. Destroying the Net drops requests still open: their
// callbacks never run. The queue must outlive the Net.
class Net {
public:
    Net(EventQueue& queue, NetOptions options = {});
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;
    void get(const std::string& url, std::function<void(const NetResult&)> done);
    // Requests still in flight.
    int pending() const;
    // Blocks until no request is in flight (tests and shutdown).
    void waitIdle();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for http:// and https:// addresses with a host.
bool isWebAddress(const std::string& url);

}  // namespace rt
