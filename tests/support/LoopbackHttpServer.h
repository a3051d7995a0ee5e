#pragma once
// A small HTTP server on 127.0.0.1 (ephemeral port) for tests that talk to a real socket. Each
// connection gets its own thread: the request is read (head and Content-Length body), recorded, and
// handed to the test's handler, which answers through the connection (or stalls, trickles, resets).
// Everything stops, stalled connections included, when the server is destroyed, and in any case
// after a fixed lifetime, so a broken test cannot hang the run.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct HttpRequest {
    std::string method, target, body;            // target: path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    bool Has(const std::string& name) const { return headers.count(name) > 0; }
    std::string Header(const std::string& name) const;
};

class HttpConnection {
public:
    void Send(const std::string& bytes);
    // Closes with a reset instead of an orderly end.
    void Reset();
    // Holds the connection open without answering until the peer closes or the server stops.
    void Stall();
    // False once the server stops or its lifetime ends; handlers that loop check it.
    bool Alive() const;

private:
    friend class LoopbackHttpServer;
    HttpConnection(int fd, const std::atomic<bool>& stopping, std::chrono::steady_clock::time_point end)
        : fd_(fd), stopping_(stopping), end_(end) {}
    int fd_;
    const std::atomic<bool>& stopping_;
    std::chrono::steady_clock::time_point end_;
    bool reset_ = false;
};

// "HTTP/1.1 <status> <reason>" with Content-Length, the extra header lines (each ending in CRLF),
// "Connection: close" and the body.
std::string HttpResponse(int status, const std::string& reason, const std::string& body,
                         const std::string& extraHeaders = {});

class LoopbackHttpServer {
public:
    // Called on the connection's thread, possibly for several connections at once.
    using Handler = std::function<void(const HttpRequest&, HttpConnection&)>;
    explicit LoopbackHttpServer(Handler handler, size_t maxConnections = 64);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path = "") const;
    int Port() const { return port_; }
    // The requests whose head arrived whole, in order of arrival.
    std::vector<HttpRequest> Requests() const;
    size_t RequestCount() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    Handler handler_;
    size_t maxConnections_;
    int listenFd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point end_;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<HttpRequest> requests_;
};

// A port on the loopback address that nothing listens on (it was free a moment ago).
int UnusedLoopbackPort();

}  // namespace test_support
