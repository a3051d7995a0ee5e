/*
 * Checks on the virtual clock when wrapped GET requests are sent again, using a loopback server. A
 * repeater or waiter wraps a request and is sent in its place. SendAll does the measuring: the
 * base fixture stamps each request's arrival after a frame, and the gaps between stamps, less the
 * poll, must match the expected waits. The remaining tests cover cancelling, plain delays, waiting
 * for the network and posting to the main thread.
 */
#include <atomic>

#include "NetTestSupport.h"
#include "engine/platform/device/DesktopDevice.h"
#include "net/IncrementalRepeater.h"
#include "net/InternetReachabilityWaiter.h"
#include "net/RunaHttpClient.h"
#include "net/TaskExtensions.h"
#include "net/UniformRepeater.h"

namespace net_test {
namespace {

using namespace Http;
using engine::platform::CancellationTokenSource;
using Get = std::shared_ptr<IHttpGetRequest>;

// Each send takes one 100 ms poll on top of the waits between sends.
constexpr double kPoll = 0.1;

class RetryTest : public NetTest {
protected:
    // Sends through `wrap(request)` to a server answering `status` to every send; answers the
    // final code and checks the waits between sends.
    template <class Wrap>
    int SendAll(int status, Wrap wrap, const std::vector<int>& waitsMs) {
        HttpTestServer server([status](const Received&) { return status == 0 ? Reply::Reset() : Reply{status}; });
        watched = &server;
        arrivals.clear();
        auto client = std::make_shared<RunaHttpClient>(server.Url());
        auto sent = wrap(client->Get("/x"))->SendAsync({});
        // Catches a request that arrived during the call itself, which would otherwise be stamped
        // only after the first frame.
        RecordArrivals();
        EXPECT_TRUE(Complete(sent, 20.0));
        // The server is local to this call; a pointer left here would dangle for later frames.
        watched = nullptr;
        EXPECT_EQ(arrivals.size(), waitsMs.size() + 1);
        for (size_t i = 1; i < arrivals.size() && i <= waitsMs.size(); ++i) {
            // Arrivals at 0.02 and 1.13 with a 1000 ms wait give 1.13 - 0.02 - 0.1 - 1.0 = 0.01,
            // inside the allowed 0.08.
            const double extra = arrivals[i] - arrivals[i - 1] - kPoll - waitsMs[i - 1] / 1000.0;
            EXPECT_GE(extra, -1e-3) << "wait " << i;
            EXPECT_LE(extra, kHops) << "wait " << i;
        }
        return sent.IsCompletedSuccessfully() ? sent.Result()->ResponseCode() : -1;
    }
};

TEST_F(RetryTest, RepeatersSendOnTheirTimelines) {
    engine::CaptureLog log;
    using Inc = IncrementalRepeaterExtensions;
    using Uni = UniformRepeaterExtensions;
    EXPECT_EQ(SendAll(500, [](Get r) { return Inc::AddIncrementalRepeater(r); }, {1000, 2000}), 500);
    // Compared before the next SendAll, as later sends add to the same log. There are two messages
    // for three sends: the last failure is not followed by a wait.
    EXPECT_EQ(log->Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[BaseRepeater] Retry to perform operation in 1000 milliseconds.",
                                        "[BaseRepeater] Retry to perform operation in 2000 milliseconds."}));
    EXPECT_EQ(SendAll(500, [](Get r) { return Uni::AddUniformRepeater(r); }, {1000}), 500);
    // Attempts count the first send, so a limit of 1 means no retry and no waits.
    EXPECT_EQ(SendAll(500, [](Get r) { return Inc::SetMaxAttempts(Inc::AddIncrementalRepeater(r), 1); }, {}), 500);
    EXPECT_EQ(SendAll(500, [](Get r) { return Uni::SetMaxAttempts(Uni::AddUniformRepeater(r), 1); }, {}), 500);
    // Five attempts leave four waits: 1000, then 2000 cut to 1500, and 1500 from there on.
    EXPECT_EQ(
        SendAll(500,
                [](Get r) { return Inc::SetMaxAttempts(Inc::SetMaxDelay(Inc::AddIncrementalRepeater(r), 1500), 5); },
                {1000, 1500, 1500, 1500}),
        500);
}

TEST_F(RetryTest, OnlyErrorStatusesAreRetried) {
    engine::CaptureLog log;
    const auto uniform = [](Get r) { return UniformRepeaterExtensions::AddUniformRepeater(r); };
    EXPECT_EQ(SendAll(200, uniform, {}), 200);
    EXPECT_EQ(SendAll(304, uniform, {}), 304);
    EXPECT_EQ(SendAll(399, uniform, {}), 399);
    EXPECT_EQ(log->Count(engine::LogLevel::Info), 0u);
    EXPECT_EQ(SendAll(400, uniform, {1000}), 400);
    EXPECT_EQ(SendAll(0, uniform, {}), 0) << "no answer (code 0) is below 400: not retried";
}

TEST_F(RetryTest, AFirstErrorThenSuccessGivesOneRetry) {
    engine::CaptureLog log;
    // The first request reads 0 and gets the 503; later ones get 200. Atomic because the handler
    // runs on the connection's thread.
    std::atomic<int> sends{0};
    HttpTestServer server([&](const Received&) { return Reply{sends++ == 0 ? 503 : 200, "ok"}; });
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    auto sent = IncrementalRepeaterExtensions::AddIncrementalRepeater(client->Get("/x"))->SendAsync({});
    ASSERT_TRUE(Complete(sent));
    EXPECT_EQ(sent.Result()->ResponseCode(), 200);
    EXPECT_EQ(log->Count(engine::LogLevel::Info), 1u);
}

TEST_F(RetryTest, CancellingDuringAWaitFailsTheSend) {
    engine::CaptureLog log;
    HttpTestServer server([](const Received&) { return Reply{500}; });
    CancellationTokenSource cancel;
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    auto sent =
        UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(client->Get("/x")))
            ->SendAsync(cancel.Token());
    // At 0.5 the first 500 is in and the repeater is inside its 1000 ms wait.
    RunUntil([] { return engine::Time::UnscaledElapsed() >= 0.5; });
    EXPECT_FALSE(sent.IsCompleted());
    cancel.Cancel();
    // 0.1 s is far less than what is left of the wait, so completing in time shows that the cancel
    // cut it short.
    ASSERT_TRUE(Complete(sent, 0.1));
    EXPECT_TRUE(sent.IsCanceled());
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(RetryTest, DelayWithoutExceptionEndsEarlyAndNormallyWhenCancelled) {
    CancellationTokenSource cancel;
    auto delay = TaskExtensions::DelayWithoutException(5000, cancel.Token());
    RunUntil([] { return engine::Time::UnscaledElapsed() >= 1.0; });
    EXPECT_FALSE(delay.IsCompleted());
    cancel.Cancel();
    ASSERT_TRUE(Complete(delay, 0.1));
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    // A token cancelled beforehand gives a finished task at once, with no frame needed.
    EXPECT_TRUE(TaskExtensions::DelayWithoutException(100, cancel.Token()).IsCompletedSuccessfully());
}

TEST_F(RetryTest, TheReachabilityWaiterSendsWithinASecondOfTheNetworkReturning) {
    auto device = std::make_shared<engine::platform::DesktopDevice>();
    device->SetInternetReachability(engine::platform::NetworkReachability::NotReachable);
    engine::platform::Device::Set(device);
    HttpTestServer server([](const Received&) { return Reply{200}; });
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    auto sent = InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(client->Get("/x"))->SendAsync({});
    RunUntil([] { return engine::Time::UnscaledElapsed() >= 2.35; });
    EXPECT_EQ(server.RequestCount(), 0u);
    device->SetInternetReachability(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    const double back = engine::Time::UnscaledElapsed();
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }, 1.0));
    EXPECT_LE(engine::Time::UnscaledElapsed() - back, 1.0);
    ASSERT_TRUE(Complete(sent));
    EXPECT_EQ(sent.Result()->ResponseCode(), 200);
    // The current device is global, so this one must not stay set for later tests.
    engine::platform::Device::Set(nullptr);
}

TEST_F(RetryTest, PostingRunsLaterOnTheMainThreadAndRefusesOtherThreads) {
    std::vector<std::string> calls;
    TaskExtensions::PostToOnRunaThread<std::string>([&](std::string s) { calls.push_back(s); }, "one");
    TaskExtensions::PostToOnRunaThread<std::string, int>(
        [&](std::string s, int n) { calls.push_back(s + std::to_string(n)); }, "two", 2);
    EXPECT_TRUE(calls.empty()) << "never inside the posting call";
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "two2"}));

    engine::CaptureLog log;
    bool threw = false;
    // A new thread has no synchronization context. The exception is caught inside it, since one
    // leaving a std::thread ends the process, and join() lets the plain bool be read afterwards.
    std::thread([&] {
        try {
            TaskExtensions::GetSynchronizationContext();
        } catch (const NullReferenceException& e) {
            threw = std::string(e.what()) == "Current SynchronizationContext is null.";
        }
    }).join();
    EXPECT_TRUE(threw);
    EXPECT_TRUE(log->Contains("Current SynchronizationContext is null."));
}

}  // namespace
}  // namespace net_test
