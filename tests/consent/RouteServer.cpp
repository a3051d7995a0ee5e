/*
 * Serves prepared replies over loopback HTTP, so that tests can play a well-behaved or a broken
 * server. A test files a route under a path; for each request the handler looks up the target and
 * replies, stalls, drips or sends garbage. Tests and handler share the route table, so it is
 * touched only under the mutex.
 */
#include "RouteServer.h"

#include <chrono>
#include <thread>

namespace consenttest {

RouteServer::RouteServer()
    : server_([this](const test_support::HttpRequest& req, test_support::HttpConnection& c) { Answer(req, c); }, 1024) {
}

void RouteServer::Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<std::string> RouteServer::Requests() const {
    std::vector<std::string> paths;
    for (const auto& r : server_.Requests()) paths.push_back(r.target);
    return paths;
}

void RouteServer::Answer(const test_support::HttpRequest& req, test_support::HttpConnection& c) {
    Route route{Route::Kind::Reply, 404, "no such route", "text/plain"};
    {
        // The route is copied out and the lock released before anything is sent, since a trickling
        // reply would otherwise block Set for as long as it lasts.
        std::lock_guard lock(mutex_);
        if (auto it = routes_.find(req.target); it != routes_.end()) route = it->second;
    }
    switch (route.kind) {
        case Route::Kind::Reply:
            c.Send(test_support::HttpResponse(route.status, "Status", route.body,
                                              "Content-Type: " + route.contentType + "\r\n"));
            break;
        case Route::Kind::Stall:
            c.Stall();
            break;
        case Route::Kind::Trickle:
            // At one byte every 20 ms the promised 100000 bytes would take 2000 seconds.
            c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
            while (c.Alive()) {
                c.Send(" ");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            break;
        case Route::Kind::Garbage:
            c.Send("\x01\x02 this is not HTTP at all \xff\xfe\r\n\r\n");
            break;
    }
}

}  // namespace consenttest
