#pragma once
// A tiny HTTP server on 127.0.0.1 (ephemeral port) for the web tests. Each connection gets its
// own thread; the reply is chosen by the request path. Everything stops (and stalled connections
// close) when the server is destroyed, and in any case after a fixed lifetime.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

struct ReceivedRequest {
    std::string method, path, body;
    std::map<std::string, std::string> headers;  // names in lower case
};

class LoopbackServer {
public:
    // Routes: /ok (200, body "hello", ETag), /notmodified (304), /missing (404, body "nope"),
    // /redirect (302 to /ok), /redirect-file (302 to a file:// URL), /stall (never answers),
    // /reset (connection reset), /garbage (not HTTP), /short (closes mid-body), /echo (200,
    // echoes the body), /big (200, 1 MiB of bytes 0..255).
    LoopbackServer();
    ~LoopbackServer();
    std::string Url(const std::string& path) const;
    std::vector<ReceivedRequest> Requests() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<ReceivedRequest> requests_;
};

}  // namespace platform_test
