/*
 * Gives the web tests fixed replies, chosen by the request target: ordinary answers, error
 * statuses and deliberately broken connections. LoopbackServer passes Answer to the shared test
 * server, which supplies the request and the connection. Answer keeps no state, so a reply depends
 * on the request alone.
 */
#include "tests/engine/platform/LoopbackServer.h"

namespace platform_test {
namespace {

using test_support::HttpConnection;
using test_support::HttpResponse;

// The whole target is compared, so "/ok?x=1" does not match "/ok" and ends in the 500 branch.
void Answer(const ReceivedRequest& req, HttpConnection& c) {
    const std::string& path = req.target;
    if (path == "/ok") {
        // X-Twice is sent twice so that a client's handling of repeated headers can be checked.
        c.Send(HttpResponse(200, "OK", "hello", "ETag: \"abc\"\r\nX-Twice: 1\r\nX-Twice: 2\r\n"));
    } else if (path == "/notmodified") {
        c.Send("HTTP/1.1 304 Not Modified\r\nETag: \"abc\"\r\nConnection: close\r\n\r\n");
    } else if (path == "/missing") {
        c.Send(HttpResponse(404, "Not Found", "nope"));
    } else if (path == "/redirect") {
        c.Send(HttpResponse(302, "Found", "moved", "Location: /ok\r\n"));
    } else if (path == "/redirect-file") {
        c.Send(HttpResponse(302, "Found", "", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/stall") {
        c.Stall();
    } else if (path == "/reset") {
        c.Reset();
    } else if (path == "/garbage") {
        c.Send("THIS IS NOT HTTP AT ALL\r\n\x01\x02\x03\r\n\r\n");
    } else if (path == "/short") {
        // Promises 100 bytes but sends 10, leaving the client with a cut-off body.
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten!!");
    } else if (path == "/echo") {
        c.Send(HttpResponse(
            200, "OK", req.body,
            "X-Seen-Type: " + req.Header("content-type") + "\r\nX-Seen-Custom: " + req.Header("x-custom") + "\r\n"));
    } else if (path == "/big") {
        // The pattern repeats every 256 bytes, so byte 300 is 44, and it includes NUL and values
        // above 127.
        std::string body(1 << 20, '\0');
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i & 255);
        c.Send(HttpResponse(200, "OK", body));
    } else {
        // A 500 keeps a mistyped route apart from the intended 404 of "/missing".
        c.Send(HttpResponse(500, "Server Error", "unknown route"));
    }
}

}  // namespace

LoopbackServer::LoopbackServer() : server_(Answer, 1024) {}

}  // namespace platform_test
