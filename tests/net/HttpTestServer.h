#pragma once
// A small HTTP server on 127.0.0.1 (ephemeral port) whose answers the test chooses: a handler
// maps each request to a reply (or a reset connection). One thread per connection; everything
// stops when the server is destroyed, and in any case after a fixed lifetime and connection count.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct Received {
    std::string method, target, body;            // target: path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    bool Has(const std::string& name) const { return headers.count(name) > 0; }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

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
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::string Url(const std::string& path = "") const;
    int Port() const { return port_; }
    std::vector<Received> Requests() const;
    size_t RequestCount() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<Received> requests_;
};

}  // namespace net_test
