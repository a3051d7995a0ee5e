/*
 * Holds two process-wide registries: callbacks sorted for the frame loop, and lazily created
 * systems with their deleters. Add places a hook in its sorted position, and Run filters one phase
 * from that list, so no sorting happens per frame. Systems are found by a per-type address and
 * destroyed in reverse order of storing. Neither registry takes a lock, so callers must not use
 * one from several threads at once.
 */
#include "engine/core/base/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/Log.h"

namespace engine {
namespace {

struct Hook {
    HookId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct HookState {
    std::vector<Hook> hooks;  // kept sorted by (phase, order, id)
    // Starting at 1 leaves 0 unused as an id.
    HookId next = 1;
};

HookState& H() {
    static HookState h;
    return h;
}

struct SystemEntry {
    const void* key;
    void* instance;
    void (*deleter)(void*);
};

std::vector<SystemEntry>& SystemList() {
    static std::vector<SystemEntry> list;
    return list;
}

}  // namespace

HookId FrameHooks::Add(FramePhase phase, int order, std::function<void()> fn) {
    auto& h = H();
    const HookId id = h.next++;
    Hook hook{id, phase, order, std::move(fn)};
    // Ids grow with each Add, so hooks with equal phase and order run as registered. Adding orders
    // 10, 5, 10 in one phase gives ids 2, 1, 3.
    auto pos = std::upper_bound(h.hooks.begin(), h.hooks.end(), hook, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    h.hooks.insert(pos, std::move(hook));
    return id;
}

void FrameHooks::Remove(HookId id) {
    auto& hooks = H().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; }), hooks.end());
}

void FrameHooks::Run(FramePhase phase) {
    // Snapshot: a hook may add or remove hooks while running.
    std::vector<std::pair<HookId, std::function<void()>>> batch;
    // The function is copied too, so a hook that removes itself does not destroy the callable
    // being run. Hooks added meanwhile wait for the phase's next run.
    for (const auto& h : H().hooks)
        if (h.phase == phase) batch.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : batch) {
        const auto& hooks = H().hooks;
        // An earlier hook in this batch may have removed this one, perhaps along with the object
        // it uses, so the live list is checked before the call.
        if (std::none_of(hooks.begin(), hooks.end(), [id = id](const Hook& h) { return h.id == id; })) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

size_t FrameHooks::Count(FramePhase phase) {
    return static_cast<size_t>(
        std::count_if(H().hooks.begin(), H().hooks.end(), [phase](const Hook& h) { return h.phase == phase; }));
}

void FrameHooks::Clear() {
    H().hooks.clear();
}

void* Systems::Find(const void* key) {
    for (auto& e : SystemList())
        if (e.key == key) return e.instance;
    return nullptr;
}

// Get stores a system after its constructor returns. One that gets another in its constructor is
// therefore stored after it and destroyed before it.
void Systems::Store(const void* key, void* instance, void (*deleter)(void*)) {
    SystemList().push_back({key, instance, deleter});
}

void Systems::Reset() {
    auto& list = SystemList();
    while (!list.empty()) {
        SystemEntry e = list.back();
        // The entry leaves the list before its deleter runs, so a destructor that looks up its own
        // system finds nothing. A system created during that destructor is appended and destroyed
        // by this same loop.
        list.pop_back();
        e.deleter(e.instance);
    }
}

}  // namespace engine
