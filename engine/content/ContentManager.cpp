/*
 * Holds the run's cache and a queue of deferred jobs, drained by a frame hook. A job is run, and
 * it is abandoned if it throws or if the system is destroyed first, which is how an asynchronous
 * load still reaches its end.
 */
#include "engine/content/ContentManager.h"

#include <utility>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"

namespace engine::content {
namespace {

// The per-run state: the cache and the jobs waiting for the frame loop.
class ContentSystem {
public:
    ContentSystem() {
        hook_ = FrameHooks::Add(FramePhase::AfterMainQueue, 0, [this] { RunPending(); });
    }
    ~ContentSystem() {
        // Unhooked first, so no frame can start draining a queue that is being torn down.
        FrameHooks::Remove(hook_);
        auto jobs = std::move(jobs_);
        for (auto& job : jobs)
            if (job.abandon) job.abandon();
    }
    // The hook captures `this`, so the object must stay at one address.
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    void Post(std::function<void()> run, std::function<void()> abandon) {
        jobs_.push_back({std::move(run), std::move(abandon)});
    }
    size_t Pending() const { return jobs_.size(); }

    ContentCache cache;

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> abandon;
    };
    // Jobs posted while these run wait for the next frame.
    void RunPending() {
        // Taking the queue out first lets a job call Post without growing the vector this loop
        // walks.
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& job : jobs) {
            try {
                job.run();
            } catch (const std::exception& e) {
                Log::Error(std::string("Content: an asynchronous load failed: ") + e.what());
                if (job.abandon) job.abandon();
            }
        }
    }

    HookId hook_ = 0;
    std::vector<Job> jobs_;
};

ContentSystem& System() {
    return Systems::Get<ContentSystem>();
}

}  // namespace

ContentCache& ContentManager::Cache() {
    return System().cache;
}

void ContentManager::Post(std::function<void()> job, std::function<void()> abandon) {
    System().Post(std::move(job), std::move(abandon));
}

size_t ContentManager::PendingCount() {
    return System().Pending();
}

}  // namespace engine::content
