/*
 * Adds a linearly growing wait to BaseRepeater: GetNextDelayTime counts the attempts and gives the
 * next wait, or -1 once the limit is reached. The count lives in the object, and Reset puts it
 * back to 0. The extension functions wrap an operation or set one field, and the setters return
 * the pointer they were given so that calls chain.
 */
#pragma once
// Retries with growing waits: the n-th retry waits n x BaseDelay (at most MaxDelay when above 0);
// MaxAttempts sends in all (0 or less: no limit).
#include "net/BaseRepeater.h"

namespace Http {

template <class TResponse>
class IncrementalRepeater : public BaseRepeater<TResponse> {
public:
    using BaseRepeater<TResponse>::BaseRepeater;

    // With the defaults the first call gives 1000, the second 2000 and the third -1, so two waits
    // separate three sends. A MaxDelay of 1500 would cut the second wait to 1500.
    int GetNextDelayTime() override {
        ++attempt;
        if (MaxAttempts > 0 && attempt >= MaxAttempts) return -1;
        // Widened before multiplying, so that a product beyond the range of int still compares
        // correctly with MaxDelay.
        const long long d = static_cast<long long>(BaseDelay) * attempt;
        if (MaxDelay > 0 && MaxDelay < d) return MaxDelay;
        return static_cast<int>(d);
    }
    void Reset() override { attempt = 0; }

    int BaseDelay = 1000;
    int MaxDelay = 0;
    int MaxAttempts = 3;

protected:
    int attempt = 0;
};

class IncrementalRepeaterExtensions {
public:
    template <class Op>
    static auto AddIncrementalRepeater(std::shared_ptr<Op> operation) {
        using R = typename Op::ResponseType;
        return std::make_shared<IncrementalRepeater<R>>(std::shared_ptr<IHttpOperation<R>>(std::move(operation)));
    }
    template <class R>
    static std::shared_ptr<IncrementalRepeater<R>> SetBaseDelay(std::shared_ptr<IncrementalRepeater<R>> r, int delay) {
        r->BaseDelay = delay;
        return r;
    }
    template <class R>
    static std::shared_ptr<IncrementalRepeater<R>> SetMaxDelay(std::shared_ptr<IncrementalRepeater<R>> r, int delay) {
        r->MaxDelay = delay;
        return r;
    }
    template <class R>
    static std::shared_ptr<IncrementalRepeater<R>> SetMaxAttempts(std::shared_ptr<IncrementalRepeater<R>> r,
                                                                  int maxAttempts) {
        r->MaxAttempts = maxAttempts;
        return r;
    }
    template <class R>
    static std::shared_ptr<IncrementalRepeater<R>> MakeInfinity(std::shared_ptr<IncrementalRepeater<R>> r) {
        r->MaxAttempts = 0;
        return r;
    }
};

}  // namespace Http
