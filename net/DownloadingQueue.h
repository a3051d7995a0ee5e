#pragma once
// Downloads files strictly one after another through a client: each a conditional GET (the known
// ETag as "If-None-Match") retried once after 1 s on an error or no answer. Enqueue starts a run
// when none is in progress; a run ends when the queue is empty or its execution token is
// cancelled, which cancels the download in flight and every request still queued. Hold the
// queue in a std::shared_ptr (a run keeps it alive). Main thread only.
#include <deque>
#include <memory>

#include "engine/platform/tasks/CancellationToken.h"
#include "engine/platform/tasks/CompletionSource.h"
#include "net/DownloadFileRequest.h"
#include "net/IHttpClient.h"

namespace Http {

class DownloadingQueue : public std::enable_shared_from_this<DownloadingQueue> {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);

    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    // The token of the next run Enqueue starts; a run in progress keeps its own.
    void SetExecutionCancellationToken(engine::platform::CancellationToken token) {
        executionCancellationToken = std::move(token);
    }
    // Runs the queue until it is empty or the token is cancelled (Enqueue calls it).
    engine::platform::Task<> ExecuteAsync(engine::platform::CancellationToken token);

    bool InProgress() const { return inProgress_; }

private:
    void Next(engine::platform::CancellationToken token, engine::platform::CompletionSource<> done);

    std::shared_ptr<IHttpClient> httpClient;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    engine::platform::CancellationToken executionCancellationToken;
    bool inProgress_ = false;
};

}  // namespace Http
