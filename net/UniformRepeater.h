/*
 * Supplies a fixed-wait retry policy and chainable helpers that wrap an operation in it and adjust
 * its limits.
 */
#pragma once
// Retries after the same wait each time (Delay); MaxAttempts sends in all (0 or less: no limit).
#include "net/BaseRepeater.h"

namespace Http {

template <class TResponse>
class UniformRepeater : public BaseRepeater<TResponse> {
public:
    using BaseRepeater<TResponse>::BaseRepeater;

    // Counts a failed send and gives the wait before the next, or -1 when none is left. With
    // MaxAttempts 2 the first call makes attempt 1 and returns Delay, the second makes it 2 and
    // returns -1. Without a limit nothing is counted.
    int GetNextDelayTime() override {
        if (MaxAttempts > 0) {
            ++attempt;
            if (attempt >= MaxAttempts) return -1;
        }
        return Delay;
    }
    void Reset() override { attempt = 0; }

    int Delay = 1000;
    int MaxAttempts = 2;

protected:
    int attempt = 0;
};

class UniformRepeaterExtensions {
public:
    // Op must name its ResponseType and convert to IHttpOperation of that type.
    template <class Op>
    static auto AddUniformRepeater(std::shared_ptr<Op> operation) {
        using R = typename Op::ResponseType;
        return std::make_shared<UniformRepeater<R>>(std::shared_ptr<IHttpOperation<R>>(std::move(operation)));
    }
    // Changes the repeater in place and returns the same pointer, so calls can be chained.
    template <class R>
    static std::shared_ptr<UniformRepeater<R>> SetDelay(std::shared_ptr<UniformRepeater<R>> r, int delay) {
        r->Delay = delay;
        return r;
    }
    template <class R>
    static std::shared_ptr<UniformRepeater<R>> SetMaxAttempts(std::shared_ptr<UniformRepeater<R>> r, int maxAttempts) {
        r->MaxAttempts = maxAttempts;
        return r;
    }
    template <class R>
    static std::shared_ptr<UniformRepeater<R>> MakeInfinity(std::shared_ptr<UniformRepeater<R>> r) {
        r->MaxAttempts = 0;
        return r;
    }
};

}  // namespace Http
