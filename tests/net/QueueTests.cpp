/*
 * Drives the download queue over a real HTTP client and a loopback server, and checks the order of
 * requests and how each one's task ends. A typical test enqueues requests, runs frames until the
 * last task completes, then reads the results and the server's record of what arrived. As the
 * queue works in order, the end of the last request implies the end of those before it. Server
 * handlers run on connection threads, so the counters and flags they share with the test are
 * atomic.
 */
#include <atomic>
#include <filesystem>
#include <fstream>

#include "NetTestSupport.h"
#include "net/DownloadingQueue.h"
#include "net/RunaHttpClient.h"

namespace net_test {
namespace {

using namespace Http;
namespace fs = std::filesystem;

class QueueTest : public NetTest {
protected:
    QueueTest() {
        dir = fs::temp_directory_path() / ("net-queue-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~QueueTest() override { fs::remove_all(dir); }
    // The name serves as both the server path and the file in the test directory: "a" asks for
    // "/a" and writes to dir / "a". Without an ETag the request goes out with no If-None-Match
    // header.
    std::shared_ptr<DownloadFileRequest> Request(const std::string& name, std::optional<std::string> eTag = {},
                                                 engine::platform::CancellationToken token = {}) {
        return std::make_shared<DownloadFileRequest>("/" + name, (dir / name).string(), std::move(eTag), token);
    }
    fs::path dir;
};

TEST_F(QueueTest, RequestsDownloadStrictlyOneAfterAnother) {
    std::atomic<int> busy{0}, overlaps{0};
    HttpTestServer server([&](const Received& r) {
        // busy++ yields the count before this request, so anything above 0 means another handler
        // was still running.
        if (busy++ > 0) ++overlaps;
        // The target "/b" is answered with the ETag eb in quotes; the response is expected to hold
        // it without them.
        Reply reply{200, "body of " + r.target, {{"ETag", "\"e" + r.target.substr(1) + "\""}}};
        --busy;
        return reply;
    });
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<RunaHttpClient>(server.Url()));
    std::vector<std::shared_ptr<DownloadFileRequest>> requests = {Request("a"), Request("b", "old"), Request("c")};
    for (auto& r : requests) queue->Enqueue(r);
    EXPECT_TRUE(queue->InProgress());
    ASSERT_TRUE(RunUntil([&] { return requests[2]->Task().IsCompleted(); }));
    EXPECT_FALSE(queue->InProgress());
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].target, "/a");
    EXPECT_EQ(seen[1].target, "/b");
    EXPECT_EQ(seen[2].target, "/c");
    EXPECT_EQ(seen[1].Header("if-none-match"), "old") << "the known ETag as it is, without quotes";
    EXPECT_FALSE(seen[2].Has("if-none-match")) << "no ETag, no header, whatever came before";
    EXPECT_EQ(overlaps.load(), 0);
    for (size_t i = 0; i < 3; ++i) {
        const auto& response = *requests[i]->Task().Result();
        EXPECT_EQ(response.ResponseCode, 200);
        EXPECT_EQ(response.Path, requests[i]->Path());
        EXPECT_EQ(response.ETag, "e" + std::string(1, char('a' + i)));
    }
}

TEST_F(QueueTest, NotModifiedAndErrorsCompleteWithoutAPath) {
    engine::CaptureLog log;
    HttpTestServer server([](const Received& r) {
        if (r.target == "/same") return Reply{304, "", {{"ETag", "\"v1\""}}};
        if (r.target == "/gone") return Reply::Reset();
        return Reply{500, "broken"};
    });
    watched = &server;
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<RunaHttpClient>(server.Url()));
    auto same = Request("same", "v1"), broken = Request("broken"), gone = Request("gone");
    std::ofstream(dir / "broken") << "cached";
    queue->Enqueue(same);
    // Run to its end first, so that arrivals[0] is the 304, [1] and [2] are the two sends of the
    // 500, and [3] is the reset.
    ASSERT_TRUE(RunUntil([&] { return same->Task().IsCompleted(); }));
    queue->Enqueue(broken);
    queue->Enqueue(gone);
    ASSERT_TRUE(RunUntil([&] { return gone->Task().IsCompleted(); }));
    const auto& notModified = *same->Task().Result();
    EXPECT_EQ(notModified.ResponseCode, 304);
    EXPECT_FALSE(notModified.Path);
    EXPECT_EQ(notModified.ETag, "v1");
    const auto& error = *broken->Task().Result();
    EXPECT_EQ(error.ResponseCode, 500);
    EXPECT_FALSE(error.Path);
    EXPECT_FALSE(error.ETag);
    ASSERT_EQ(arrivals.size(), 4u);  // 304 once, 500 twice, no answer once (below 400: not retried)
    // With 1 s of wait and 0.1 s of poll the gap must lie between 1.099 and 1.18 virtual seconds;
    // the lower slack absorbs rounding.
    EXPECT_GE(arrivals[2] - arrivals[1], 1.1 - 1e-3) << "500 retried once after 1 s (and one poll)";
    EXPECT_LE(arrivals[2] - arrivals[1], 1.1 + kHops);
    const auto& noAnswer = *gone->Task().Result();
    EXPECT_EQ(noAnswer.ResponseCode, 0) << "no answer is never a success";
    EXPECT_FALSE(noAnswer.Path);
    std::ifstream kept(dir / "broken");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "cached");
}

TEST_F(QueueTest, CancellingTheExecutionTokenCancelsTheRunningAndTheWaiting) {
    std::atomic<bool> release{false};
    HttpTestServer server([&](const Received&) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        return Reply{200};
    });
    const ReleaseOnExit guard{release};
    engine::platform::CancellationTokenSource execution;
    auto queue = std::make_shared<DownloadingQueue>(std::make_shared<RunaHttpClient>(server.Url()));
    queue->SetExecutionCancellationToken(execution.Token());
    auto a = Request("a"), b = Request("b"), c = Request("c");
    queue->Enqueue(a);
    queue->Enqueue(b);
    queue->Enqueue(c);
    // Now a is at the server while b and c still wait in the queue, so one cancel meets both
    // states.
    ASSERT_TRUE(AwaitArrival(server));
    execution.Cancel();
    // The handler still holds its answer, so the tasks are expected to end within this second
    // through the cancel alone.
    ASSERT_TRUE(RunUntil([&] { return c->Task().IsCompleted(); }, 1.0));
    EXPECT_TRUE(a->Task().IsCanceled());
    EXPECT_TRUE(b->Task().IsCanceled());
    EXPECT_TRUE(c->Task().IsCanceled());
    EXPECT_FALSE(queue->InProgress());
    // A count of one shows that b and c were cancelled without being sent.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(QueueTest, AServerThatNeverAnswersDoesNotHoldTheQueue) {
    // The raw loopback server is used because this handler needs the connection itself: a handler
    // of HttpTestServer can only reply or reset.
    test_support::LoopbackHttpServer server([](const Received& r, test_support::HttpConnection& c) {
        if (r.target == "/silent")
            c.Stall();
        else
            c.Send(test_support::HttpResponse(200, "OK", "fine"));
    });
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    // This limit is what ends the silent request: it completes with code 0, which is below 400 and
    // so not retried, and the queue moves on.
    client->DownloadLimits().timeout = 0.3;
    auto queue = std::make_shared<DownloadingQueue>(client);
    auto silent = Request("silent"), next = Request("next");
    queue->Enqueue(silent);
    queue->Enqueue(next);
    ASSERT_TRUE(RunUntil([&] { return next->Task().IsCompleted(); }));
    EXPECT_EQ(silent->Task().Result()->ResponseCode, 0);
    EXPECT_EQ(next->Task().Result()->ResponseCode, 200);
    EXPECT_FALSE(queue->InProgress());
}

TEST_F(QueueTest, ARequestsOwnTokenCancelsItsTaskAtOnce) {
    HttpTestServer server([](const Received&) { return Reply{200, "x"}; });
    engine::platform::CancellationTokenSource mine;
    auto request = Request("mine", std::nullopt, mine.Token());
    mine.Cancel();
    // No frame runs between the cancel and this check, and the request was never enqueued: the
    // token ends the task without help from the queue.
    EXPECT_TRUE(request->Task().IsCanceled());
    EXPECT_FALSE(request->TrySetResult(std::make_shared<DownloadFileResponse>(200, "p", "e"))) << "first wins";
}

}  // namespace
}  // namespace net_test
