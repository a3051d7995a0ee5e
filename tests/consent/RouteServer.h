#pragma once
// The consent tests' server over the shared loopback test server: answers chosen per path (a status
// and body, silence, a byte trickle, bytes that are not HTTP).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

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
    // Unknown paths answer 404.
    void Set(const std::string& path, Route route);
    std::string Url(const std::string& path) const { return server_.Url(path); }
    // The paths asked for, in order of arrival.
    std::vector<std::string> Requests() const;

private:
    void Answer(const test_support::HttpRequest& req, test_support::HttpConnection& c);
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    test_support::LoopbackHttpServer server_;  // last: its threads stop before the routes go
};

using test_support::UnusedLoopbackPort;

}  // namespace consenttest
