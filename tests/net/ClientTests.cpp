/*
 * Checks what the HTTP client puts on the wire and what its callers get back, against local test
 * servers. The sending tests give a server a handler that makes the replies, start SendAsync and
 * wait with Complete; the requests the server recorded then show which targets, headers and bodies
 * arrived. A failed exchange still yields a response, with code 0 and the reason in the log, while
 * a cancelled one ends the task as canceled. The URL test builds its requests without sending
 * them.
 */
#include <atomic>

#include "NetTestSupport.h"
#include "net/HttpExtensions.h"
#include "net/RunaHttpClient.h"

namespace net_test {
namespace {

using namespace Http;

std::shared_ptr<RunaHttpClient> ClientFor(const HttpTestServer& server, const std::string& suffix = "") {
    return std::make_shared<RunaHttpClient>(server.Url(suffix));
}

TEST(HttpUrls, CompleteUrlsAndQueries) {
    // Both trailing slashes are dropped from the endpoint, so joining "/x" leaves exactly one.
    auto client = std::make_shared<RunaHttpClient>("http://127.0.0.1:9/api//");
    EXPECT_EQ(client->Endpoint(), "http://127.0.0.1:9/api");
    // A path is appended to the whole endpoint, "/api" included. A complete URL is taken as it is,
    // even with another port.
    const std::pair<std::string, std::string> urls[] = {
        {"/x", "http://127.0.0.1:9/api/x"},
        {"http://127.0.0.1:7/y", "http://127.0.0.1:7/y"},
    };
    for (const auto& [given, complete] : urls) EXPECT_EQ(client->Get(given)->Url(), complete);

    auto request = std::dynamic_pointer_cast<RunaHttpClient::HttpGetRequest>(client->Get("/x"));
    EXPECT_EQ(request->BuildUrl(), "http://127.0.0.1:9/api/x") << "no parameters, no '?'";
    // SetParameter returns its request, so calls can be nested. The inner one runs first, which
    // puts a before b in the query.
    HttpRequestExtensions::SetParameter(HttpRequestExtensions::SetParameter(request, "a", 1), "b", "x");
    EXPECT_EQ(request->BuildUrl(), "http://127.0.0.1:9/api/x?a=1&b=x");
    HttpRequestExtensions::SetParameter(request, "a", std::nullopt);  // none sets nothing
    EXPECT_EQ(HttpRequestExtensions::GetParameter(*request, "a"), "1");

    // The URL already has a query, so the new parameter is joined with '&' and not a second '?'.
    auto withQuery = std::dynamic_pointer_cast<RunaHttpClient::HttpGetRequest>(client->Get("/x?v=2"));
    HttpRequestExtensions::SetParameter(withQuery, "q", "a b&c=d/é");
    // '&' and '=' are escaped so that the value cannot split into further parameters. The accented
    // letter is two bytes in UTF-8 and becomes %C3%A9.
    EXPECT_EQ(withQuery->BuildUrl(), "http://127.0.0.1:9/api/x?v=2&q=a%20b%26c%3Dd%2F%C3%A9");

    // An empty URL is refused when the request is made, before anything is sent. A missing name
    // throws, unlike the missing value above, which is ignored.
    EXPECT_THROW(client->Get(""), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(HttpRequestExtensions::SetHeader(request, std::nullopt, "v"), engine::ArgumentNullException);
    EXPECT_THROW(HttpRequestExtensions::GetParameter(*request, std::nullopt), engine::ArgumentNullException);
}

TEST_F(NetTest, AQueryValueWithAmpersandsAndSpacesArrivesIntact) {
    HttpTestServer server([](const Received&) { return Reply{200, "fine"}; });
    auto client = ClientFor(server);
    auto request = HttpRequestExtensions::SetParameter(client->Get("/q"), "text", "a b&c=d");
    auto sent = request->SendAsync({});
    ASSERT_TRUE(Complete(sent));
    EXPECT_EQ(sent.Result()->ResponseCode(), 200);
    EXPECT_EQ(sent.Result()->Body(), "fine");
    // The target is compared still escaped, as the server received it.
    EXPECT_EQ(server.Requests().at(0).target, "/q?text=a%20b%26c%3Dd");
}

TEST_F(NetTest, PostSendsItsBodyAsJsonUnlessTheRequestNamesAType) {
    HttpTestServer server([](const Received& r) { return Reply{201, "got " + r.body, {{"ETag", "\"v7\""}}}; });
    auto client = ClientFor(server);
    auto plain = client->Post("/items", "{\"a\":1}");
    // A Content-Type set on the request takes the place of the JSON default.
    auto typed = HttpRequestExtensions::SetHeader(client->Post("/items", "a=1"), "Content-Type", "text/plain");
    auto first = plain->SendAsync({});
    // Each send finishes before the next begins, so the server's list has a known order.
    ASSERT_TRUE(Complete(first));
    auto second = typed->SendAsync({});
    ASSERT_TRUE(Complete(second));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("content-type"), "application/json");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(requests[1].Header("content-type"), "text/plain");
    EXPECT_EQ(first.Result()->ResponseCode(), 201);
    EXPECT_EQ(first.Result()->Body(), "got {\"a\":1}");
    EXPECT_EQ(first.Result()->ETag(), "v7") << "a strong ETag reads without its quotes";
}

TEST_F(NetTest, HeadersStayOnTheirRequestAndCredentialsWithTheEndpoint) {
    HttpTestServer server([](const Received&) { return Reply{200, "", {{"ETag", "W/\"weak1\""}}}; });
    HttpTestServer other([](const Received&) { return Reply{200}; });
    auto client = ClientFor(server);
    HttpClientExtensions::SetBasicAuthorizationToken(*client, "dG9rZW4=");

    // IfNonMatch puts quotes around a bare tag, so v1 goes out as "v1". A weak tag already has its
    // W/ and quotes and goes out unchanged, so what ETag() returns can be passed straight back.
    auto conditional = HttpGetRequestExtensions::IfNonMatch(client->Get("/a"), "v1");
    auto first = conditional->SendAsync({});
    ASSERT_TRUE(Complete(first));
    EXPECT_EQ(first.Result()->ETag(), "W/\"weak1\"") << "a weak ETag is kept as received";
    auto weak = HttpGetRequestExtensions::IfNonMatch(client->Get("/b"), first.Result()->ETag());
    auto second = weak->SendAsync({});
    ASSERT_TRUE(Complete(second));
    auto third = client->Get("/c")->SendAsync({});
    ASSERT_TRUE(Complete(third));
    // The credentials stay behind even though this request calls UseAuthorizationHeader, because
    // its URL has a different port from the endpoint.
    auto foreign = HttpRequestExtensions::UseAuthorizationHeader(client->Get(other.Url("/d")));
    auto fourth = foreign->SendAsync({});
    ASSERT_TRUE(Complete(fourth));

    const auto seen = server.Requests();
    // Three and not four: the last request went to the other server.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Header("if-none-match"), "\"v1\"");
    EXPECT_EQ(seen[1].Header("if-none-match"), "W/\"weak1\"");
    EXPECT_FALSE(seen[2].Has("if-none-match")) << "a header of one request never reaches the next";
    // The conditional header must not have been stored among the client's own headers either.
    EXPECT_FALSE(HttpClientExtensions::GetHeader(*client, "If-None-Match"));
    for (const auto& r : seen) EXPECT_EQ(r.Header("authorization"), "Basic dG9rZW4=");
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_FALSE(other.Requests()[0].Has("authorization")) << "another port never gets the client's credentials";
}

TEST_F(NetTest, NoAnswerIsCodeZeroWithALogLine) {
    HttpTestServer server([](const Received&) { return Reply::Reset(); });
    engine::CaptureLog log;
    // Neither the client nor the request is kept here, so the send must finish without its caller
    // holding them.
    auto sent = ClientFor(server)->Get("/x")->SendAsync({});
    ASSERT_TRUE(Complete(sent));
    // The task completes normally with a response, so callers find the failure by testing for code
    // 0 and not by catching an exception.
    EXPECT_EQ(sent.Result()->ResponseCode(), 0);
    EXPECT_TRUE(log->Contains("Network exception"));
}

TEST_F(NetTest, ARedirectToAnotherOriginCarriesNoneOfTheRequestsHeaders) {
    HttpTestServer other([](const Received&) { return Reply{200, "there"}; });
    // "/away" redirects to the other server and "/near" to "/home" on this one. The handler refers
    // to the other server, which is therefore declared first and outlives this one.
    test_support::LoopbackHttpServer first([&](const Received& r, test_support::HttpConnection& c) {
        const std::string to = r.target == "/away" ? other.Url("/landed") : "/home";
        if (r.target == "/home")
            c.Send(test_support::HttpResponse(200, "OK", "home"));
        else
            c.Send(test_support::HttpResponse(302, "Found", "", "Location: " + to + "\r\n"));
    });
    auto client = std::make_shared<RunaHttpClient>(first.Url());
    HttpClientExtensions::SetHeader(*client, "X-Api-Key", "k1");
    // Each request carries one header from the client and one of its own, so both kinds are
    // checked across both redirects.
    for (const char* path : {"/away", "/near"}) {
        auto request = HttpRequestExtensions::SetHeader(client->Get(path), "X-Session", "s1");
        auto sent = request->SendAsync({});
        ASSERT_TRUE(Complete(sent));
        EXPECT_EQ(sent.Result()->ResponseCode(), 200) << path;
    }
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_FALSE(other.Requests()[0].Has("x-api-key"));
    EXPECT_FALSE(other.Requests()[0].Has("x-session"));
    // "/near" runs second, so the last request recorded is its redirected "/home".
    const auto home = first.Requests().back();
    EXPECT_EQ(home.target, "/home");
    EXPECT_EQ(home.Header("x-api-key"), "k1") << "a redirect on the same origin keeps them";
    EXPECT_EQ(home.Header("x-session"), "s1");
}

TEST_F(NetTest, AnAnswerThatStallsRunsOnOrIsCutShortIsNoAnswer) {
    test_support::LoopbackHttpServer server([](const Received& r, test_support::HttpConnection& c) {
        if (r.target == "/stall") {
            c.Stall();
        } else if (r.target == "/short") {
            // Announces 100 bytes but sends 10 before the connection closes.
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten!!");
        } else {
            c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            // Without a Content-Length the body has no announced end. At 16 KiB a chunk, the fifth
            // takes it past the 64 KiB limit set below, and the loop ends only when the client
            // drops the connection.
            const std::string chunk(16 << 10, 'x');
            while (c.Alive()) c.Send(chunk);
        }
    });
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    EXPECT_GT(client->RequestLimits().timeout, 0.0) << "no request waits forever by default";
    EXPECT_GT(client->RequestLimits().maxBodyBytes, 0u);
    EXPECT_GT(client->DownloadLimits().timeout, 0.0);
    // Shortened from the default so that the stalled case ends quickly.
    client->RequestLimits().timeout = 0.3;
    client->RequestLimits().maxBodyBytes = 64 << 10;
    const std::pair<const char*, const char*> cases[] = {
        {"/stall", "Request timeout"}, {"/endless", "larger than"}, {"/short", "ended early"}};
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        engine::CaptureLog log;
        auto sent = client->Get(path)->SendAsync({});
        ASSERT_TRUE(Complete(sent));
        EXPECT_EQ(sent.Result()->ResponseCode(), 0) << "never the 200 the answer began with";
        // Bytes that did arrive are dropped, such as the ten from "/short", so a partial body is
        // never taken for a whole one.
        EXPECT_EQ(sent.Result()->Body(), "");
        EXPECT_TRUE(log->Contains(reason));
    }
    // A request's own bounds override the client's.
    auto patient = client->Get("/short");
    patient->Limits().timeout = 0;
    // The request has limits of its own, so changing them leaves the client's 0.3 s alone. This
    // request is not sent.
    EXPECT_EQ(client->RequestLimits().timeout, 0.3);
}

TEST_F(NetTest, CancellingASendAbortsItAndFailsTheTask) {
    // Declared before the server because the handler reads it by reference. Locals are destroyed
    // in reverse order: the guard, then the server, then this flag.
    std::atomic<bool> release{false};
    HttpTestServer server([&](const Received&) {
        // Limits how long the handler can hold the reply, so a failing test cannot hang.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < limit) std::this_thread::yield();  // held back
        return Reply{200};
    });
    const ReleaseOnExit guard{release};
    engine::platform::CancellationTokenSource cancel;
    auto sent = ClientFor(server)->Get("/slow")->SendAsync(cancel.Token());
    // Waiting for the arrival makes sure the cancel hits a request in flight and not one that has
    // yet to start.
    ASSERT_TRUE(AwaitArrival(server));
    cancel.Cancel();
    // The bound is well below the 5 s hold, so the task can only have ended through the cancel and
    // not through a reply.
    ASSERT_TRUE(Complete(sent, 1.0));
    EXPECT_TRUE(sent.IsCanceled());
    // The transfer itself must be gone too, not only the task that waited for it.
    EXPECT_EQ(engine::platform::WebClient::Current().InFlightCount(), 0u);
}

}  // namespace
}  // namespace net_test
