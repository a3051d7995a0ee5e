#pragma once
// The net tests' server over the shared loopback test server: a handler maps each request to a
// reply (or a reset connection).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

namespace net_test {

using Received = test_support::HttpRequest;

struct Reply {
    Reply() = default;
    Reply(int code, std::string text = {}, std::vector<std::pair<std::string, std::string>> extra = {})
        : status(code), body(std::move(text)), headers(std::move(extra)) {}
    // The connection closed with a reset instead of an answer.
    static Reply Reset() {
        Reply r;
        r.reset = true;
        return r;
    }
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool reset = false;
};

class HttpTestServer {
public:
    // Called on the connection's thread, possibly for several connections at once.
    using Handler = std::function<Reply(const Received&)>;
    explicit HttpTestServer(Handler handler);

    std::string Url(const std::string& path = "") const { return server_.Url(path); }
    int Port() const { return server_.Port(); }
    std::vector<Received> Requests() const { return server_.Requests(); }
    size_t RequestCount() const { return server_.RequestCount(); }

private:
    test_support::LoopbackHttpServer server_;
};

}  // namespace net_test
