/*
 * Runs real downloads against a loopback server and checks what is left on disk after each kind of
 * ending. Every test first writes a file, sends a download aimed at that same path, drives frames
 * until the task ends, then compares the response with the file. Only a complete 200 may change
 * the caller's copy, and no ".part" file may remain beside it. The fixture's directory lives as
 * long as one test and is removed with it.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "NetTestSupport.h"
#include "net/HttpExtensions.h"
#include "net/RunaHttpClient.h"

namespace net_test {
namespace {

using namespace Http;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DownloadTest : public NetTest {
protected:
    DownloadTest() {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("net-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~DownloadTest() override { fs::remove_all(dir); }
    fs::path dir;
};

struct DownloadCase {
    const char* name;
    Reply reply;
    bool replaces;
    std::optional<std::string> eTag;
};

TEST_F(DownloadTest, OnlyA200ReplacesTheCallersCopy) {
    const DownloadCase cases[] = {
        {"200 writes the body", Reply{200, "new body", {{"ETag", "\"abc\""}}}, true, "abc"},
        {"304 keeps the old file", Reply{304, "", {{"ETag", "\"abc\""}}}, false, "abc"},
        {"400", Reply{400, "bad request body"}, false, std::nullopt},
        {"404", Reply{404, "missing body"}, false, std::nullopt},
        {"500", Reply{500, "error body"}, false, std::nullopt},
        {"reset connection", Reply::Reset(), false, std::nullopt},
    };
    engine::CaptureLog log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server([&](const Received&) { return c.reply; });
        const fs::path file = dir / "data.bin";
        // Written anew for each case, since the 200 case leaves "new body" behind. The temporary
        // stream closes at the end of the statement, so the text is in the file before the
        // download starts.
        std::ofstream(file) << "good old copy";
        auto client = std::make_shared<RunaHttpClient>(server.Url());
        auto request =
            HttpDownloadFileRequestExtensions::IfNonMatch(client->DownloadFile("/file", file.string()), "abc");
        auto sent = request->SendAsync({});
        ASSERT_TRUE(Complete(sent));
        const auto& response = *sent.Result();
        // A reset reply still carries the default status 200, so the expected code 0 has to come
        // from the reset flag.
        EXPECT_EQ(response.ResponseCode(), c.reply.reset ? 0 : c.reply.status);
        EXPECT_EQ(response.OutputPath(), file.string());
        EXPECT_EQ(response.ETag(), c.eTag);
        EXPECT_EQ(ReadFile(file), c.replaces ? "new body" : "good old copy");
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
        EXPECT_EQ(server.Requests().at(0).Header("if-none-match"), "abc") << "sent as given, without quotes";
    }
}

TEST_F(DownloadTest, ADownloadCutShortSaysSoAndKeepsTheCopy) {
    test_support::LoopbackHttpServer server([](const Received&, test_support::HttpConnection& c) {
        // The header announces 100 bytes but only 10 follow before the connection closes, so the
        // 200 status alone does not prove the file whole.
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten!!");
    });
    const fs::path file = dir / "cut.bin";
    std::ofstream(file) << "mine";
    engine::CaptureLog log;
    auto sent = std::make_shared<RunaHttpClient>(server.Url())->DownloadFile("/f", file.string())->SendAsync({});
    ASSERT_TRUE(Complete(sent));
    EXPECT_EQ(sent.Result()->ResponseCode(), 0);
    EXPECT_TRUE(log->Contains("ended early"));
    EXPECT_FALSE(log->Contains("cannot write"));
    EXPECT_EQ(ReadFile(file), "mine");
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST_F(DownloadTest, ACancelledDownloadLeavesTheFileAsItWas) {
    std::atomic<bool> release{false};
    HttpTestServer server([&](const Received&) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        return Reply{200, "late"};
    });
    const ReleaseOnExit guard{release};
    const fs::path file = dir / "kept.bin";
    std::ofstream(file) << "mine";
    engine::platform::CancellationTokenSource cancel;
    auto client = std::make_shared<RunaHttpClient>(server.Url());
    auto sent = client->DownloadFile("/f", file.string())->SendAsync(cancel.Token());
    // The request must be at the server before the cancel, or the test would not cover a running
    // transfer. This call also stops later frames from waiting on the held answer.
    ASSERT_TRUE(AwaitArrival(server));
    cancel.Cancel();
    ASSERT_TRUE(Complete(sent, 1.0));
    EXPECT_TRUE(sent.IsCanceled());
    EXPECT_EQ(ReadFile(file), "mine");
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

}  // namespace
}  // namespace net_test
