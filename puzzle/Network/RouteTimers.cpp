#include "puzzle/Network/RouteTimers.h"

#include <algorithm>
#include <exception>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/tween/Tweens.h"

namespace Sprocklet::Pipes {

namespace {
// The driver's own timeline only has to outlast every call; its time is never read.
constexpr float DriverSpan = 1e9f;
}  // namespace

RouteTimers::Timer RouteTimers::Add(const engine::Owner& owner, Call call) {
    const std::uint32_t index = Append(owner, std::move(call));
    Timer timer(open, index);
    if (depth == 0) Close();
    return timer;
}

void RouteTimers::Schedule(const engine::Owner& owner, Call call) {
    Append(owner, std::move(call));
    if (depth == 0) Close();
}

std::uint32_t RouteTimers::Append(const engine::Owner& owner, Call call) {
    // As a delayed call: negative (or NaN) delays fire at the next tween update.
    if (!(call.delay > 0.f)) call.delay = 0.f;
    // A batch already stepped has passed its first frame: a later call would not share its time.
    if (!open || open->isStepped || !open->IsLive() || !(open->owner == owner)) {
        auto batch = std::make_shared<Batch>();
        batch->owner = owner;
        batch->dispatch = &dispatch;
        Batch* raw = batch.get();
        batch->driver = engine::tween::To(
                            owner, [] { return 0.f; }, [](float) {}, 1.f, DriverSpan)
                            .SetEase(engine::tween::Ease::Linear)
                            .SetUpdate(true)
                            .OnUpdate([batch] { batch->Step(); })
                            .OnComplete([raw] { raw->FireAll(); });
        open = std::move(batch);
    }
    const auto index = static_cast<std::uint32_t>(open->calls.size());
    open->byDelay[call.unscaled ? 1 : 0].push_back(index);
    open->calls.push_back(std::move(call));
    open->states.push_back(State::Pending);
    return index;
}

void RouteTimers::Batch::Step() {
    // A completion moves the driver once more before its onComplete: no frame has passed.
    if (driver.IsComplete()) return;
    if (!isStepped) {
        isStepped = true;
        // Fills come in walk order, already sorted by delay; only out-of-order lists are sorted.
        for (auto& list : byDelay) {
            auto later = [this](std::uint32_t a, std::uint32_t b) { return calls[a].delay < calls[b].delay; };
            if (!std::is_sorted(list.begin(), list.end(), later)) std::stable_sort(list.begin(), list.end(), later);
        }
    }
    // The frame times a delayed call adds up, in the same float steps.
    elapsed[0] += engine::Time::DeltaTime();
    elapsed[1] += engine::Time::UnscaledDeltaTime();
    due.clear();
    for (int k = 0; k < 2; ++k) {
        const auto& list = byDelay[k];
        while (next[k] < list.size() && !(elapsed[k] < calls[list[next[k]]].delay)) due.push_back(list[next[k]++]);
    }
    // Due together, they fire in the order they were made.
    std::sort(due.begin(), due.end());
    for (const std::uint32_t index : due)
        if (!Fire(index)) return;
    if (next[0] == byDelay[0].size() && next[1] == byDelay[1].size()) {
        calls.clear();
        driver.Kill();
    }
}

void RouteTimers::Batch::FireAll() {
    for (std::uint32_t index = 0; index < calls.size(); ++index)
        if (!Fire(index)) return;
}

bool RouteTimers::Batch::Fire(std::uint32_t index) {
    if (states[index] != State::Pending) return true;
    // An earlier call killed the tweens: the rest go with the driver, as their own tweens would.
    if (!IsLive()) return false;
    if (!owner.IsAlive()) {
        // As each delayed call would: dropped without a call.
        driver.Kill();
        return false;
    }
    states[index] = State::Firing;
    bool threw = false;
    try {
        (*dispatch)(calls[index]);
    } catch (const std::exception& e) {
        // Logged, and the other calls still run, as the tween manager does; a failed call is not retried.
        engine::Log::Exception(e);
        threw = true;
    }
    // Killed by its own call, or failed: no completion action.
    if (states[index] != State::Firing) return true;
    states[index] = State::Done;
    if (threw) return true;
    if (!owner.IsAlive()) {
        driver.Kill();
        return false;
    }
    if (auto it = after.find(index); it != after.end()) {
        const std::function<void()> action = std::move(it->second);
        after.erase(it);
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
    return true;
}

void RouteTimers::Timer::Kill() {
    if (auto b = batch.lock(); b && index < b->states.size()) {
        if (b->states[index] != State::Done && !b->after.empty()) b->after.erase(index);
        b->states[index] = State::Done;
    }
}

bool RouteTimers::Timer::IsActive() const {
    auto b = batch.lock();
    return b && index < b->states.size() && b->states[index] != State::Done && b->IsLive();
}

void RouteTimers::Timer::OnComplete(std::function<void()> fn) {
    if (!IsActive()) return;
    auto b = batch.lock();
    b->after[index] = std::move(fn);
}

}  // namespace Sprocklet::Pipes
