#pragma once
// The web tests' fixed routes over the shared loopback test server.
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

namespace platform_test {

using ReceivedRequest = test_support::HttpRequest;

class LoopbackServer {
public:
    // Routes: /ok (200, body "hello", ETag), /notmodified (304), /missing (404, body "nope"),
    // /redirect (302 to /ok), /redirect-file (302 to a file:// URL), /stall (never answers),
    // /reset (connection reset), /garbage (not HTTP), /short (closes mid-body), /echo (200,
    // echoes the body), /big (200, 1 MiB of bytes 0..255).
    LoopbackServer();
    std::string Url(const std::string& path) const { return server_.Url(path); }
    std::vector<ReceivedRequest> Requests() const { return server_.Requests(); }

private:
    test_support::LoopbackHttpServer server_;
};

}  // namespace platform_test
