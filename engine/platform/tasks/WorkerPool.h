#pragma once
// The few threads that run Task<>::Run work. Started on first use; stopped (after running what
// is queued) when the process ends.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::platform {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> fn);
    unsigned ThreadCount() const { return static_cast<unsigned>(threads_.size()); }
    static WorkerPool& Shared();

private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::platform
