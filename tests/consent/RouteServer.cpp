#include "RouteServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace consenttest {
namespace {

constexpr auto kLifetime = std::chrono::seconds(30);

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

}  // namespace

RouteServer::RouteServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = Loopback(0);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("route server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

RouteServer::~RouteServer() {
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

void RouteServer::Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string RouteServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RouteServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool RouteServer::Stopping() const {
    return stopping_.load();
}

void RouteServer::AcceptLoop() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!Stopping() && std::chrono::steady_clock::now() < end) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void RouteServer::Serve(int fd) {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    auto alive = [&] { return !Stopping() && std::chrono::steady_clock::now() < end; };
    // Read up to the end of the request head (GET requests carry no body).
    std::string head;
    char buffer[2048];
    while (alive() && head.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<size_t>(n));
    }
    const size_t pathStart = head.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? std::string::npos : head.find(' ', pathStart + 1);
    const std::string path =
        pathEnd == std::string::npos ? std::string() : head.substr(pathStart + 1, pathEnd - pathStart - 1);
    Route route{Route::Kind::Reply, 404, "no such route", "text/plain"};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    switch (route.kind) {
        case Route::Kind::Reply:
            SendAll(fd, "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nContent-Type: " + route.contentType +
                            "\r\nContent-Length: " + std::to_string(route.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + route.body);
            break;
        case Route::Kind::Stall:
            while (alive()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
        case Route::Kind::Trickle:
            SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
            while (alive()) {
                SendAll(fd, " ");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            break;
        case Route::Kind::Garbage:
            SendAll(fd, "\x01\x02 this is not HTTP at all \xff\xfe\r\n\r\n");
            break;
    }
    ::close(fd);
}

int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace consenttest
