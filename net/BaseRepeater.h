#pragma once
// A retry policy around any operation: sends, and while the answer is an error (a status of 400 or
// above; 304 and no answer are not) waits the next delay on the engine clock and sends again, until the
// delays run out. Failures of the operation and a cancelled wait fail the send. One repeater may
// be sent again (it resets), but not twice at the same time.
#include <memory>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/platform/tasks/CompletionSource.h"
#include "net/IHttpOperation.h"
#include "net/IHttpResponse.h"

namespace Http {

// Whether an answer calls for another try: an error status only; 304 and no answer (code 0) are not.
inline bool IsRetryable(int responseCode) {
    return responseCode >= HttpResponseCode::BadRequest;
}

template <class TResponse>
class BaseRepeater : public IHttpPolicy<TResponse>, public std::enable_shared_from_this<BaseRepeater<TResponse>> {
public:
    using Response = std::shared_ptr<TResponse>;

    explicit BaseRepeater(std::shared_ptr<IHttpOperation<TResponse>> wrapped) : operation(std::move(wrapped)) {}

    engine::platform::Task<Response> SendAsync(engine::platform::CancellationToken cancellationToken) override {
        Reset();
        engine::platform::CompletionSource<Response> done;
        Attempt(this->shared_from_this(), std::move(cancellationToken), done);
        return done.GetTask();
    }

    // Milliseconds before the next send; negative ends the retries.
    virtual int GetNextDelayTime() = 0;
    virtual void Reset() = 0;

protected:
    std::shared_ptr<IHttpOperation<TResponse>> operation;

private:
    using Self = std::shared_ptr<BaseRepeater>;

    static void Attempt(Self self, engine::platform::CancellationToken token,
                        engine::platform::CompletionSource<Response> done) {
        using engine::platform::Task;
        Task<Response> sent;
        try {
            sent = self->operation->SendAsync(token);
        } catch (...) {
            done.TrySetException(std::current_exception());
            return;
        }
        sent.ContinueWith([self, token, done](Task<Response> t) {
            if (t.IsCanceled()) {
                done.TrySetCanceled();
                return;
            }
            if (t.IsFaulted()) {
                done.TrySetException(t.Exception());
                return;
            }
            Response response = t.Result();
            const int delay = response && !IsRetryable(response->ResponseCode()) ? -1 : self->GetNextDelayTime();
            if (delay < 0) {
                done.TrySetResult(response);
                return;
            }
            engine::Log::Info("[BaseRepeater] Retry to perform operation in " + std::to_string(delay) +
                              " milliseconds.");
            Task<>::Delay(delay / 1000.0, token).ContinueWith([self, token, done](Task<> wait) {
                if (wait.IsCompletedSuccessfully())
                    Attempt(self, token, done);
                else if (wait.IsCanceled())
                    done.TrySetCanceled();
                else
                    done.TrySetException(wait.Exception());
            });
        });
    }
};

}  // namespace Http
