#pragma once
// An HTTP server on 127.0.0.1 (ephemeral port) whose answers the test chooses per path: a status and
// body, silence, a byte trickle, bytes that are not HTTP. Every connection has its own thread; all of
// them stop (stalled ones close) when the server is destroyed, and in any case after a fixed lifetime.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace consenttest {

struct Route {
    enum class Kind { Reply, Stall, Trickle, Garbage };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Route Json(std::string body, int status = 200) {
        return {Kind::Reply, status, std::move(body), "application/json"};
    }
    static Route Html(std::string body) { return {Kind::Reply, 200, std::move(body), "text/html"}; }
    static Route Stall() { return {Kind::Stall, 0, {}, {}}; }
    static Route Trickle() { return {Kind::Trickle, 0, {}, {}}; }
    static Route Garbage() { return {Kind::Garbage, 0, {}, {}}; }
};

class RouteServer {
public:
    RouteServer();
    ~RouteServer();
    RouteServer(const RouteServer&) = delete;
    RouteServer& operator=(const RouteServer&) = delete;

    // Unknown paths answer 404.
    void Set(const std::string& path, Route route);
    std::string Url(const std::string& path) const;
    // The paths asked for, in order of arrival.
    std::vector<std::string> Requests() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Stopping() const;

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptThread_;
};

// A port on the loopback address that nothing listens on (it was free a moment ago).
int UnusedLoopbackPort();

}  // namespace consenttest
