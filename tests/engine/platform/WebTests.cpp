/*
 * Runs web requests against small loopback HTTP servers and checks what the caller gets: error
 * kind, status, body, headers and files. Many tests use Fetch, which sends a request and blocks in
 * WaitFor; others send by hand and step frames to show what the frame loop does. Server handlers
 * pick the answer from the request, and the servers record what they received, so a test can check
 * both ends. Request timeouts run on real time, while Frame moves the virtual clock.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/base/Exceptions.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/web/WebClient.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/engine/platform/TaskWorld.h"
#include "tests/support/TempDir.h"

using namespace engine::platform;
using platform_test::LoopbackServer;
using platform_test::ReceivedRequest;
using test_support::TempDir;

namespace {

// TearDown resets the engine systems before `server` is destroyed, so requests still in flight are
// aborted while their server exists.
class Web : public platform_test::TaskWorld {
protected:
    // Sends and drives the request to its end (bounded: a stuck request fails the test).
    std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request) {
        request->Send();
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WebClient::Current().WaitFor(request, 10.0)) << request->Url();
        return request;
    }
    LoopbackServer server;
};

TEST_F(Web, GetAnswersStatusBodyAndHeaders) {
    auto r = Fetch(WebRequest::Get(server.Url("/ok")));
    EXPECT_EQ(r->Error(), WebError::None);
    EXPECT_EQ(r->ResponseCode(), 200);
    EXPECT_EQ(r->Text(), "hello");
    EXPECT_EQ(r->Bytes(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(r->GetResponseHeader("etag"), "\"abc\"");  // names without regard to case
    EXPECT_EQ(r->GetResponseHeader("X-Twice"), "1, 2");
    // An absent header reads as an empty string, so this getter cannot tell it from an empty one.
    EXPECT_EQ(r->GetResponseHeader("X-Absent"), "");
}

TEST_F(Web, EveryKindOfAnswerEndsWithTheRightErrorKind) {
    // A code of 0 means that no usable status line arrived; "/short" keeps its 200 because the
    // status came before the body broke off. A null `text` leaves the body unchecked.
    struct Case {
        const char* path;
        long code;
        WebError error;
        const char* text;
    } cases[] = {
        {"/notmodified", 304, WebError::None, ""},       {"/missing", 404, WebError::Protocol, "nope"},
        {"/redirect", 200, WebError::None, "hello"},     {"/garbage", 0, WebError::Protocol, nullptr},
        {"/reset", 0, WebError::Connection, nullptr},    {"/short", 200, WebError::Connection, nullptr},
        {"/redirect-file", 302, WebError::Protocol, ""},  // a redirect never reaches local files
    };
    for (const auto& c : cases) {
        auto r = Fetch(WebRequest::Get(server.Url(c.path)));
        EXPECT_EQ(r->Error(), c.error) << c.path << ": " << r->ErrorMessage();
        EXPECT_EQ(r->ResponseCode(), c.code) << c.path;
        if (c.text) {
            EXPECT_EQ(r->Text(), c.text) << c.path;
        }
        // The message is empty exactly when there is no error, so callers may test either.
        EXPECT_EQ(r->ErrorMessage().empty(), c.error == WebError::None) << c.path;
    }
    // Headers belong to the final answer; the Location of the redirect passed on the way must not
    // show through.
    EXPECT_TRUE(Fetch(WebRequest::Get(server.Url("/redirect")))->GetResponseHeader("Location").empty());
}

TEST_F(Web, PostSendsTheBodyContentTypeAndHeaders) {
    auto r = WebRequest::Post(server.Url("/echo"), "{\"a\":1}", "application/json");
    r->SetRequestHeader("X-Custom", "yes");
    Fetch(r);
    EXPECT_EQ(r->Text(), "{\"a\":1}");
    EXPECT_EQ(r->GetResponseHeader("X-Seen-Type"), "application/json");
    EXPECT_EQ(r->GetResponseHeader("X-Seen-Custom"), "yes");
    const auto sent = server.Requests().back();
    EXPECT_EQ(sent.method, "POST");
    // The body goes out without an Expect header, so the client does not ask the server for
    // permission first.
    EXPECT_EQ(sent.headers.count("expect"), 0u);

    // The length 3 is needed because the body begins with a zero byte, where a C string would
    // already end.
    auto bin = WebRequest::Post(server.Url("/echo"), std::string("\0\1\2", 3), "application/octet-stream");
    // A Content-Type set as a header replaces the one given to Post, so the server sees
    // text/plain.
    bin->SetRequestHeader("Content-Type", "text/plain");
    Fetch(bin);
    EXPECT_EQ(bin->Text(), std::string("\0\1\2", 3));
    EXPECT_EQ(bin->GetResponseHeader("X-Seen-Type"), "text/plain");
}

TEST_F(Web, ForgedHeadersAndSecondSendsAreRefused) {
    auto r = WebRequest::Get(server.Url("/ok"));
    // A line break in a name or value would start a header line of its own. The setter throws at
    // once and leaves the request usable, as the Fetch below shows.
    EXPECT_THROW(r->SetRequestHeader("X-A", "v\r\nX-Injected: 1"), engine::ArgumentException);
    EXPECT_THROW(r->SetRequestHeader("X-A\nB", "v"), engine::ArgumentException);
    EXPECT_THROW(r->SetTimeout(-1), engine::ArgumentOutOfRangeException);
    Fetch(r);
    // A request object is good for one send, even after it has completed.
    EXPECT_THROW(r->Send(), engine::InvalidOperationException);
}

TEST_F(Web, TimeoutsRunOnTheWallClockWhateverTheRunsClock) {
    auto defaults = WebRequest::Get(server.Url("/ok"));
    EXPECT_GT(defaults->Timeout(), 0.0) << "no request waits forever unless asked";
    EXPECT_GT(defaults->ConnectTimeout(), 0.0);

    // Virtual minutes pass in a moment of real time: the stall is not over yet.
    auto r = WebRequest::Get(server.Url("/stall"));
    r->SetTimeout(0.3);
    r->Send();
    // 100 virtual seconds pass against a timeout of 0.3 real seconds. Measured on the virtual
    // clock, the request would time out in the first frame.
    for (int i = 0; i < 100; ++i) Frame(1.0);
    EXPECT_FALSE(r->IsDone());
    ASSERT_TRUE(WebClient::Current().WaitFor(r, 10.0));
    EXPECT_EQ(r->Error(), WebError::Timeout);
    EXPECT_TRUE(r->IsNetworkError());
    // A request that timed out must also leave the client's list of running ones.
    EXPECT_EQ(WebClient::Current().InFlightCount(), 0u);

    // An answer that takes real milliseconds arrives, however many virtual seconds the frames count.
    test_support::LoopbackHttpServer slow([](const ReceivedRequest&, test_support::HttpConnection& c) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        c.Send(test_support::HttpResponse(200, "OK", "late"));
    });
    auto late = WebRequest::Get(slow.Url("/"));
    // The answer takes about 50 ms of real time. Two frames of 0.5 would use up this timeout if it
    // counted virtual seconds.
    late->SetTimeout(1.0);
    late->Send();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!late->IsDone() && std::chrono::steady_clock::now() < until) Frame(0.5);
    EXPECT_EQ(late->Error(), WebError::None) << late->ErrorMessage();
    EXPECT_EQ(late->Text(), "late");

    // With no timeout a stall goes on; a bounded wait gives up and leaves it running.
    auto waiting = WebRequest::Get(server.Url("/stall"));
    // Zero switches the timeout off, so only Abort or a reset ends this request.
    waiting->SetTimeout(0);
    waiting->Send();
    // The false result concerns the wait alone; the request keeps running.
    EXPECT_FALSE(WebClient::Current().WaitFor(waiting, 0.05));
    EXPECT_FALSE(waiting->IsDone());
    waiting->Abort();
    EXPECT_TRUE(waiting->IsDone());
    EXPECT_TRUE(waiting->IsAborted());
    // An abort shares its error kind with real connection failures, so IsAborted is what tells
    // them apart.
    EXPECT_EQ(waiting->Error(), WebError::Connection);
    EXPECT_EQ(waiting->ErrorMessage(), "Request aborted");
}

// Two servers, two origins: the first redirects to the second or to itself.
class WebRedirects : public Web {
protected:
    // Declared before `first`, whose handler uses it: members are built in this order and
    // destroyed in reverse, so `other` outlives every call to that handler.
    test_support::LoopbackHttpServer other{[](const ReceivedRequest& req, test_support::HttpConnection& c) {
        c.Send(test_support::HttpResponse(200, "OK", "other " + req.method + " " + req.body));
    }};
    test_support::LoopbackHttpServer first{[this](const ReceivedRequest& req, test_support::HttpConnection& c) {
        // The last path segment is the status to send: "/away/302" redirects with 302 to the other
        // server, "/here/301" with 301 to this server's own "/home".
        const std::string code = req.target.substr(req.target.rfind('/') + 1);
        const std::string to = req.target.rfind("/away/", 0) == 0 ? other.Url("/landed") : "/home";
        // "/home" has to be handled before the stoi below, which would throw on the text "home".
        if (req.target == "/home")
            c.Send(test_support::HttpResponse(200, "OK", "home " + req.method));
        else
            c.Send(test_support::HttpResponse(std::stoi(code), "Moved", "moved", "Location: " + to + "\r\n"));
    }};
};

TEST_F(WebRedirects, TheRequestsOwnHeadersNeverReachAnotherOrigin) {
    auto away = WebRequest::Get(first.Url("/away/302"));
    away->SetRequestHeader("X-Api-Key", "secret");
    away->SetRequestHeader("Authorization", "Bearer t");
    Fetch(away);
    EXPECT_EQ(away->Error(), WebError::None) << away->ErrorMessage();
    // The trailing space comes from the handler, which appends the request body, empty for a GET.
    EXPECT_EQ(away->Text(), "other GET ") << "the redirect's own body is not the answer";
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_FALSE(other.Requests()[0].Has("x-api-key"));
    EXPECT_FALSE(other.Requests()[0].Has("authorization"));
    // The first server did receive the key, so its absence at the second comes from the redirect
    // and not from a header that was never sent.
    EXPECT_EQ(first.Requests()[0].Header("x-api-key"), "secret");

    auto home = WebRequest::Get(first.Url("/here/301"));
    home->SetRequestHeader("X-Api-Key", "secret");
    Fetch(home);
    EXPECT_EQ(home->Text(), "home GET");
    EXPECT_EQ(first.Requests().back().Header("x-api-key"), "secret") << "the same origin keeps them";
}

TEST_F(WebRedirects, PostsFollowAsBrowsersDo) {
    // After 302 and 303 the POST becomes a GET without a body; 307 and 308 repeat the method and
    // the body.
    struct Case {
        const char* path;
        const char* answer;
    } cases[] = {
        {"/away/303", "other GET "},
        {"/away/302", "other GET "},
        {"/away/307", "other POST body"},
        {"/away/308", "other POST body"},
    };
    for (const auto& c : cases) {
        auto r = WebRequest::Post(first.Url(c.path), "body", "text/plain");
        r->SetRequestHeader("X-Api-Key", "secret");
        Fetch(r);
        EXPECT_EQ(r->Text(), c.answer) << c.path;
        // `other` keeps its requests across the cases, so the last one belongs to this case.
        const auto seen = other.Requests().back();
        EXPECT_FALSE(seen.Has("x-api-key")) << c.path;
        // The body's type goes with the body, and only with it.
        EXPECT_EQ(seen.Header("content-type"), seen.method == "POST" ? "text/plain" : "") << c.path;
    }
}

TEST_F(WebRedirects, ARedirectLoopEnds) {
    test_support::LoopbackHttpServer loop([](const ReceivedRequest&, test_support::HttpConnection& c) {
        c.Send(test_support::HttpResponse(302, "Found", "", "Location: /again\r\n"));
    });
    auto r = Fetch(WebRequest::Get(loop.Url("/start")));
    EXPECT_EQ(r->Error(), WebError::Protocol);
    // The eleven requests are the first one plus ten followed redirects; the redirect in the
    // eleventh answer is not followed.
    EXPECT_EQ(loop.Requests().size(), 11u);
}

// Endless and oversized bodies, in memory and into a file.
class WebBodies : public Web {
protected:
    test_support::LoopbackHttpServer endless{[](const ReceivedRequest& req, test_support::HttpConnection& c) {
        if (req.target == "/announced") {
            // Promises 100,000,000 bytes but sends none. The client must therefore refuse on the
            // announced length; waiting for the body would end as a broken connection instead.
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\nConnection: close\r\n\r\n");
            return;
        }
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // Chunks of 64 KiB without a Content-Length: sixteen of them fill the 1 MiB cap used
        // below, so the client can notice the excess only by counting. The loop ends once the
        // client has gone.
        const std::string chunk(64 << 10, 'x');
        while (c.Alive()) c.Send(chunk);
    }};
};

TEST_F(WebBodies, ABodyOverTheCapEndsTheTransfer) {
    for (const char* path : {"/endless", "/announced"}) {
        auto r = WebRequest::Get(endless.Url(path));
        r->SetMaxBodyBytes(1 << 20);
        Fetch(r);
        EXPECT_EQ(r->Error(), WebError::DataProcessing) << path;
        EXPECT_NE(r->ErrorMessage().find("larger than"), std::string::npos) << r->ErrorMessage();
        // Part of the body may remain after the failure, but never more than the cap.
        EXPECT_LE(r->Text().size(), 1u << 20) << path;
    }
    // The default cap ends an endless answer too.
    auto byDefault = Fetch(WebRequest::Get(endless.Url("/endless")));
    EXPECT_EQ(byDefault->Error(), WebError::DataProcessing);
    EXPECT_LE(byDefault->Text().size(), WebRequest::DefaultMaxBodyBytes);

    TempDir dir;
    const std::string file = dir / "f.bin";
    // The target already has contents, so the test can see that a failed download leaves them
    // untouched and that no partial ".download" file stays behind.
    ASSERT_TRUE(Files::WriteAllText(file, "kept"));
    auto toFile = WebRequest::GetToFile(endless.Url("/endless"), file);
    toFile->SetMaxBodyBytes(1 << 20);
    Fetch(toFile);
    EXPECT_EQ(toFile->Error(), WebError::DataProcessing);
    EXPECT_EQ(Files::ReadAllText(file), "kept");
    EXPECT_FALSE(Files::Exists(file + ".download"));
}

TEST_F(Web, TheFrameLoopAdvancesRequests) {
    auto r = WebRequest::Get(server.Url("/ok"));
    r->Send();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->IsDone() && std::chrono::steady_clock::now() < until) {
        // Unlike Fetch, this loop never calls WaitFor: the frames alone must move the request on,
        // even when they add no virtual time.
        Frame(0.0);
        std::this_thread::yield();
    }
    EXPECT_EQ(r->Text(), "hello");
}

TEST_F(Web, AFreshWorldAbortsRequestsInFlight) {
    auto r = WebRequest::Get(server.Url("/stall"));
    r->Send();
    engine::Systems::Reset();
    // The test still holds the request through its shared pointer, so its final state can be read
    // after the client that ran it is gone.
    EXPECT_TRUE(r->IsDone());
    EXPECT_TRUE(r->IsAborted());
}

TEST_F(Web, GetToFileReplacesTheFileOnlyWhenTheAnswerIsComplete) {
    TempDir dir;
    const std::string file = dir / "download.bin";
    auto big = Fetch(WebRequest::GetToFile(server.Url("/big"), file));
    EXPECT_EQ(big->Error(), WebError::None);
    // The body went to the file, so none of it is kept in memory.
    EXPECT_TRUE(big->Text().empty());
    const auto bytes = Files::ReadAllBytes(file);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 1u << 20);
    // Samples one byte of the server's pattern: 1000 & 255 is 232. With the size of 1,048,576
    // checked first, the index is within range.
    EXPECT_EQ((*bytes)[1000], 1000 & 255);

    ASSERT_TRUE(Files::WriteAllText(file, "kept"));
    // One connection breaks before an answer and one in the middle of the body; neither may touch
    // the existing file.
    for (const char* broken : {"/reset", "/short"}) {
        auto r = Fetch(WebRequest::GetToFile(server.Url(broken), file));
        EXPECT_EQ(r->Error(), WebError::Connection) << broken;
        EXPECT_EQ(Files::ReadAllText(file), "kept") << broken;
    }
    auto cut = Fetch(WebRequest::GetToFile(server.Url("/short"), file));
    EXPECT_NE(cut->ErrorMessage().find("ended early"), std::string::npos) << cut->ErrorMessage();
    EXPECT_FALSE(Files::Exists(file + ".download"));

    // The parent folders do not exist. The failure is a local one, so it is reported as a data
    // error and not as a connection error.
    auto unwritable = Fetch(WebRequest::GetToFile(server.Url("/ok"), dir / "no/such/folder/f"));
    EXPECT_EQ(unwritable->Error(), WebError::DataProcessing);
    EXPECT_NE(unwritable->ErrorMessage().find("cannot write"), std::string::npos);
}

TEST_F(Web, FileUrlsReadLocalFiles) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "asset.txt", "streamed"));
    auto r = Fetch(WebRequest::Get("file://" + (dir / "asset.txt")));
    EXPECT_EQ(r->Error(), WebError::None);
    // A file has no HTTP status, so a successful read reports 200 and callers can treat it like a
    // web answer.
    EXPECT_EQ(r->ResponseCode(), 200);
    EXPECT_EQ(r->Text(), "streamed");
    auto missing = Fetch(WebRequest::Get("file://" + (dir / "nope.txt")));
    EXPECT_EQ(missing->Error(), WebError::Connection);
    auto other = Fetch(WebRequest::Get("ftp://127.0.0.1/x"));  // never contacted: scheme refused
    EXPECT_NE(other->Error(), WebError::None);
}

TEST_F(Web, ARefusedConnectionIsAConnectionError) {
    // A port that was just free on the loopback address: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one; getsockname then reads which it was, and
    // closing the socket leaves that port without a listener.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    auto r = Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(r->Error(), WebError::Connection);
    // The code stays 0 because no server ever answered.
    EXPECT_EQ(r->ResponseCode(), 0);
}

}  // namespace
