#pragma once
// A test world on the virtual clock whose frames also let loopback transfers finish: after each
// frame the web client is driven (bounded in real time) until nothing is in flight, so a test
// sees the same frames whatever the machine's speed. Times are virtual seconds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "HttpTestServer.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/platform/tasks/Task.h"
#include "engine/platform/web/WebClient.h"
#include "tests/support/World.h"

namespace net_test {

// Lets a held-back answer go before its server is torn down (declare it after the server).
struct ReleaseOnExit {
    std::atomic<bool>& release;
    ~ReleaseOnExit() { release = true; }
};

class NetTest : public ::testing::Test {
protected:
    NetTest() { engine::Log::SetConsoleEnabled(false); }
    ~NetTest() override { engine::Log::SetConsoleEnabled(true); }

    static constexpr float kFrame = 0.01f;

    // One frame, then the loopback transfers driven until none is in flight or `enough` holds
    // (at most 3 s of real time: a server holding its answer back ends the wait through `enough`).
    void Frame(const std::function<bool()>& enough = {}) {
        world.Step(1, kFrame);
        if (heldBack) return;
        auto& web = engine::platform::WebClient::Current();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (web.InFlightCount() > 0 && !(enough && enough()) && std::chrono::steady_clock::now() < deadline) {
            web.Update();
            std::this_thread::yield();
        }
    }
    // For servers that hold their answer back: drives the web client (no frames, at most 3 s of
    // real time) until `server` has seen `count` requests.
    bool AwaitArrival(const HttpTestServer& server, size_t count = 1) {
        heldBack = true;
        auto& web = engine::platform::WebClient::Current();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (server.RequestCount() < count && std::chrono::steady_clock::now() < deadline) {
            web.Update();
            std::this_thread::yield();
        }
        return server.RequestCount() >= count;
    }
    // Frames until `done` holds or `seconds` of virtual time passed; true when it holds.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const double end = engine::Time::UnscaledElapsed() + seconds;
        while (!done()) {
            if (engine::Time::UnscaledElapsed() >= end) return false;
            Frame(done);
            RecordArrivals();
        }
        return true;
    }
    template <class T>
    bool Complete(const engine::platform::Task<T>& task, double seconds = 10.0) {
        return RunUntil([&] { return task.IsCompleted(); }, seconds);
    }
    // Each hop of a send chain (poll, response, policy) resumes in a later frame: a few frames
    // beyond the waits themselves.
    static constexpr double kHops = 0.08;

    // The virtual time of each request's arrival at `watched`, as frames saw it.
    void RecordArrivals() {
        if (!watched) return;
        while (arrivals.size() < watched->RequestCount()) arrivals.push_back(engine::Time::UnscaledElapsed());
    }

    engine::testing::World world;
    HttpTestServer* watched = nullptr;
    std::vector<double> arrivals;
    bool heldBack = false;  // frames do not wait for transfers (set by AwaitArrival)
};

}  // namespace net_test
