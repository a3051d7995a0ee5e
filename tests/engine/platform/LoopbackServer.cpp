#include "tests/engine/platform/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform_test {
namespace {

constexpr auto kLifetime = std::chrono::seconds(30);  // a hard bound on any test's server

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Reply(int status, const std::string& reason, const std::string& body, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("loopback server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    ::close(listenFd_);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::AcceptLoop() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
    stopping_ = true;
}

void LoopbackServer::Serve(int fd) {
    // Read the head, then as much body as Content-Length says.
    std::string data;
    size_t headEnd = std::string::npos, need = 0;
    char buf[4096];
    while (!stopping_) {
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = Lower(data.substr(0, headEnd));
            if (const size_t cl = head.find("content-length:"); cl != std::string::npos)
                need = std::stoul(head.substr(cl + 15));
        }
    }
    ReceivedRequest req;
    if (headEnd != std::string::npos) {
        const std::string head = data.substr(0, headEnd);
        const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        req.method = head.substr(0, sp1);
        req.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
        for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
            const size_t next = head.find("\r\n", pos + 2);
            const std::string line =
                head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            if (const size_t colon = line.find(':'); colon != std::string::npos)
                req.headers[Lower(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
            pos = next;
        }
        req.body = data.substr(headEnd + 4);
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    const std::string& path = req.path;
    if (path == "/ok") {
        SendAll(fd, Reply(200, "OK", "hello", "ETag: \"abc\"\r\nX-Twice: 1\r\nX-Twice: 2\r\n"));
    } else if (path == "/notmodified") {
        SendAll(fd, "HTTP/1.1 304 Not Modified\r\nETag: \"abc\"\r\nConnection: close\r\n\r\n");
    } else if (path == "/missing") {
        SendAll(fd, Reply(404, "Not Found", "nope"));
    } else if (path == "/redirect") {
        SendAll(fd, Reply(302, "Found", "moved", "Location: /ok\r\n"));
    } else if (path == "/redirect-file") {
        SendAll(fd, Reply(302, "Found", "", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/stall") {
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
        }
    } else if (path == "/reset") {
        linger l{1, 0};  // close with RST
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else if (path == "/garbage") {
        SendAll(fd, "THIS IS NOT HTTP AT ALL\r\n\x01\x02\x03\r\n\r\n");
    } else if (path == "/short") {
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten!!");
    } else if (path == "/echo") {
        const auto type = req.headers.count("content-type") ? req.headers.at("content-type") : "";
        const auto custom = req.headers.count("x-custom") ? req.headers.at("x-custom") : "";
        SendAll(fd, Reply(200, "OK", req.body, "X-Seen-Type: " + type + "\r\nX-Seen-Custom: " + custom + "\r\n"));
    } else if (path == "/big") {
        std::string body(1 << 20, '\0');
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i & 255);
        SendAll(fd, Reply(200, "OK", body));
    } else {
        SendAll(fd, Reply(500, "Server Error", "unknown route"));
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace platform_test
