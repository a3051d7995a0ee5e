/*
 * Accepts loopback connections on one thread and gives each its own thread, which reads a request,
 * records it and hands it to the handler. The mutex guards the recorded requests and the list of
 * connection threads. The loops watch stopping_ and the end time to know when to quit, and they
 * poll in slices of 20 ms so that either is noticed soon.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace test_support {
namespace {

constexpr auto kLifetime = std::chrono::seconds(30);    // a hard bound on any test's server
constexpr auto kReadTimeout = std::chrono::seconds(5);  // a request that never completes

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

// Splits the request line at the first two spaces: in "GET /a?b=1 HTTP/1.1" they are at 3 and 10,
// so the target is the 6 characters from 4. Returns false when there are fewer than two.
bool ParseHead(const std::string& head, HttpRequest& req) {
    const size_t sp1 = head.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? std::string::npos : head.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return false;
    req.method = head.substr(0, sp1);
    req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    // pos rests on the CRLF before a header line. The last line has none after it, because Serve
    // cuts the head off before the blank line.
    for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
        const size_t next = head.find("\r\n", pos + 2);
        const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            const size_t value = line.find_first_not_of(' ', colon + 1);
            // Only the first colon splits, so a port in Host survives; a repeated name keeps its
            // last value.
            req.headers[Lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
        }
        pos = next;
    }
    return true;
}

}  // namespace

// `name` must be in lower case, like the stored keys. A missing header and an empty one both give
// an empty string; Has tells them apart.
std::string HttpRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

void HttpConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer an error instead of a SIGPIPE that would end
        // the test process. The unsent rest is then dropped.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

void HttpConnection::Reset() {
    // Takes effect only when Serve closes the socket: with a zero linger time, close discards
    // unsent data and sends the RST.
    linger l{1, 0};  // close with RST
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    reset_ = true;
}

void HttpConnection::Stall() {
    char buf[1024];
    while (Alive()) {
        pollfd p{fd_, POLLIN, 0};
        // Incoming bytes are read and thrown away, so that a close by the peer shows up as a recv
        // of 0.
        if (::poll(&p, 1, 20) > 0 && ::recv(fd_, buf, sizeof buf, 0) <= 0) return;
    }
}

bool HttpConnection::Alive() const {
    return !stopping_ && std::chrono::steady_clock::now() < end_;
}

// A 200 "OK" with body "hi" gets Content-Length 2. The lone CRLF after extraHeaders is the blank
// line that ends the head.
std::string HttpResponse(int status, const std::string& reason, const std::string& body,
                         const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, size_t maxConnections)
    : handler_(std::move(handler)), maxConnections_(maxConnections) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    sockaddr_in addr = Loopback(0);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("loopback test server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    end_ = std::chrono::steady_clock::now() + kLifetime;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // Once the accept thread is gone no connection can be added after the swap. The others are
    // joined without the mutex, since Serve may still need it to record a request.
    acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    ::close(listenFd_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackHttpServer::AcceptLoop() {
    size_t accepted = 0;
    while (!stopping_ && std::chrono::steady_clock::now() < end_ && accepted < maxConnections_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++accepted;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    // Read the head, then as much body as Content-Length says.
    std::string data;
    size_t headEnd = std::string::npos, need = 0;
    char buf[4096];
    const auto readEnd = std::min(end_, std::chrono::steady_clock::now() + kReadTimeout);
    while (!stopping_ && std::chrono::steady_clock::now() < readEnd) {
        // With a head of 35 bytes and Content-Length 5, reading ends at 35 + 4 + 5 = 44 bytes;
        // without that header the blank line is enough.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = Lower(data.substr(0, headEnd));
            if (const size_t cl = head.find("content-length:"); cl != std::string::npos)
                need = std::strtoul(head.c_str() + cl + 15, nullptr, 10);
        }
    }
    HttpRequest req;
    if (headEnd == std::string::npos || !ParseHead(data.substr(0, headEnd), req)) {
        ::close(fd);
        return;
    }
    // A peer that closes early or runs into the read timeout leaves a shorter body here, and the
    // request still counts.
    req.body = data.substr(headEnd + 4);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    HttpConnection connection(fd, stopping_, end_);
    handler_(req, connection);  // outside the lock: a handler may hold its answer back
    // After Reset the shutdown is skipped, as it would send an orderly FIN ahead of the RST.
    if (!connection.reset_) ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

// The socket is bound but never listens, and closing it frees the port again.
int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace test_support
