#pragma once
// The route solver's delayed calls (fills, spouts, spout removals, final checks), batched: the calls
// one route update schedules share one driver tween instead of a tween each. A large network left
// hundreds of thousands of delayed calls for the tween manager to step every frame; a batch keeps its
// calls in one flat array, sorted by delay once, and each frame only looks at the calls now due.
//
// A call fires in the frame a delayed call made at the same moment would: every call of a batch is
// made in the same frame, so each sees the same sum of frame times (kept in float, as a tween's delay
// is). Calls due in the same frame fire in the order they were made, scaled and unscaled alike. A
// batch only spans calls with nothing else scheduled between them: Close() before any work that may
// start tweens of its own, so calls and other tweens keep their order of arrival.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class BaseConnector;
class Pipe;

class RouteTimers {
public:
    enum class Kind : std::uint8_t { Fill, Spout, RemoveSpout, FinalCheck };

    // What to do when the call is due; the controller's dispatcher reads it.
    struct Call {
        engine::scene::Ref<BaseConnector> joint;
        engine::scene::Ref<Pipe> pipe;
        float delay = 0.f;
        Kind kind = Kind::Fill;
        LiquidType liquid = LiquidType::None;
        bool drain = false;
        bool unscaled = false;
    };

private:
    enum class State : std::uint8_t { Pending, Firing, Done };
    struct Batch;

public:
    // One call of a batch, held weakly: once the call has fired, is killed or its batch is gone
    // (owner destroyed, tweens killed), every operation on it does nothing.
    class Timer {
    public:
        Timer() = default;
        void Kill();
        bool IsActive() const;
        // The one action run right after the call (replacing an earlier one), as a tween's onComplete.
        void OnComplete(std::function<void()> fn);

    private:
        friend class RouteTimers;
        Timer(const std::shared_ptr<Batch>& batch, std::uint32_t index) : batch(batch), index(index) {}
        std::weak_ptr<Batch> batch;
        std::uint32_t index = 0;
    };

    using Dispatch = std::function<void(const Call&)>;

    explicit RouteTimers(Dispatch dispatch) : dispatch(std::move(dispatch)) {}

    // Calls made while a scope is open may share a batch; outside any scope each call has its own.
    // A nested scope starts its own batch, and the outer one goes on with a new batch after it.
    class Scope {
    public:
        explicit Scope(RouteTimers& timers) : timers(timers) {
            timers.Close();
            ++timers.depth;
        }
        ~Scope() {
            --timers.depth;
            timers.Close();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RouteTimers& timers;
    };

    // Schedules `call` after `call.delay` seconds (scaled, or unscaled when `call.unscaled`), bound to
    // `owner` as a delayed call would be.
    Timer Add(const engine::Owner& owner, Call call);
    // The same, for a call no one kills or waits for: no handle is made for it.
    void Schedule(const engine::Owner& owner, Call call);
    // The next call starts a new batch.
    void Close() { open.reset(); }

private:
    struct Batch {
        engine::Owner owner;
        const Dispatch* dispatch = nullptr;
        std::vector<Call> calls;  // in the order made
        std::vector<State> states;
        // Actions attached with OnComplete, by call; few calls have one.
        std::unordered_map<std::uint32_t, std::function<void()>> after;
        // Per time kind (0 scaled, 1 unscaled): call indices by (delay, order made), and the next one due.
        std::vector<std::uint32_t> byDelay[2];
        std::size_t next[2] = {0, 0};
        float elapsed[2] = {0.f, 0.f};
        std::vector<std::uint32_t> due;
        bool isStepped = false;
        engine::tween::Tween driver;

        bool IsLive() const { return driver.IsActive(); }
        void Step();
        // The driver was completed (tweens completed all at once): every pending call fires now.
        void FireAll();
        // False once the owner is gone (the batch is dropped) or the call was killed while firing.
        bool Fire(std::uint32_t index);
    };

    // Puts the call in the open batch (a new one when it cannot join it); its index there.
    std::uint32_t Append(const engine::Owner& owner, Call call);

    Dispatch dispatch;
    std::shared_ptr<Batch> open;
    int depth = 0;
};

}  // namespace Sprocklet::Pipes
