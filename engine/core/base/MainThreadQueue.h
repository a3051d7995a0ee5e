#pragma once
// Calls posted from any thread, run on the main thread by the frame loop (task
// continuations, web completions). The only cross-thread entry into the scene.
#include <functional>
#include <thread>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> fn);
    // Runs the calls posted before this drain began, in posting order; returns how many ran.
    // A call that throws is logged and the rest still run.
    static size_t Drain();
    static size_t Pending();
    // Marks the calling thread as the main thread (the frame loop does this).
    static void SetMainThread();
    static bool IsMainThread();
    static void Clear();
};

}  // namespace engine
