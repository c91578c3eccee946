/*
 * Answers HTTP requests from tests over real loopback sockets. The constructor already binds and
 * listens, so url() is valid at once, but routes must be in place before start() launches the
 * accepting thread, because connection threads read them without a lock. Each accepted connection
 * gets a thread that reads the request head, counts the path and runs the matching handler. A
 * shared stop flag, set by the destructor, ends the accept loop and is passed to handlers, which
 * can nap() on it.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP/1.0 server on 127.0.0.1, one thread per connection.
// Routes map a path to a handler that writes the whole response to the socket.
class TinyHttpServer {
public:
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    TinyHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads it back for url().
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0) {
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }

    ~TinyHttpServer() {
        stopping_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& t : connections_) t.join();
        ::close(listen_);
    }

    void route(const std::string& path, Handler h) { routes_[path] = std::move(h); }
    void start() { acceptor_ = std::thread([this] { acceptLoop(); }); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests are counted before their handler runs, so unrouted paths count too; a path never
    // asked for gives 0.
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    static void send(int fd, const std::string& bytes) {
        std::size_t off = 0;
        while (off < bytes.size()) {
            // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a client
            // that has gone into an error return instead of a SIGPIPE, which by default kills the
            // process.
            const ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
        }
    }
    // Without a length the client can tell the end of the body only by the connection closing.
    // Each header line in extra must bring its own CR LF.
    static std::string response(int status, const std::string& body, bool withLength = true,
                                const std::string& extra = "") {
        std::string head = "HTTP/1.0 " + std::to_string(status) + " X\r\nConnection: close\r\n" + extra;
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return head + "\r\n" + body;
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout lets the loop look at the stop flag even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t sp1 = request.find(' ');
        // For "GET /a HTTP/1.0" the spaces are at 3 and 6, giving "/a"; a query string would stay
        // part of the path.
        const std::size_t sp2 = request.find(' ', sp1 + 1);
        const std::string path =
            sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[path];
        }
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            it->second(fd, stopping_);
        } else {
            send(fd, response(404, "no such page"));
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::map<std::string, Handler> routes_;  // fixed before start()
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, int> hits_;
};

// Sleeps up to d, waking early when the server stops.
inline void nap(std::chrono::milliseconds d, const std::atomic<bool>& stopping) {
    const auto until = std::chrono::steady_clock::now() + d;
    while (!stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace testing_support
