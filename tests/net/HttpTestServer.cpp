/*
 * Turns the handler's reply into HTTP/1.1 text and sends it on the connection, or resets the
 * connection without sending anything. Each answer announces that the connection closes, so the
 * next request needs a new one.
 */
#include "HttpTestServer.h"

namespace net_test {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 404:
            return "Not Found";
        default:
            return status >= 500 ? "Server Error" : "Status";
    }
}

}  // namespace

HttpTestServer::HttpTestServer(Handler handler)
    : server_([handler = std::move(handler)](const Received& req, test_support::HttpConnection& c) {
          const Reply reply = handler(req);
          if (reply.reset) {
              c.Reset();
              return;
          }
          std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
          // A 304 has no body, so it gets neither a length nor text, even if the reply holds some.
          if (reply.status != 304) text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
          for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
          text += "Connection: close\r\n\r\n";
          if (reply.status != 304) text += reply.body;
          c.Send(text);
      }) {}

}  // namespace net_test
