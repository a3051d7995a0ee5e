/*
 * Works through the requests as a chain: Next takes one from the front, and the continuation of
 * its download calls Next again. The inProgress_ flag keeps Enqueue from starting a second chain
 * beside the first. A failure is reported to its own request and the chain goes on; the run's own
 * task completes normally even after cancellation.
 */
#include "net/DownloadingQueue.h"

#include "net/HttpExtensions.h"
#include "net/UniformRepeater.h"

namespace Http {

using engine::platform::CancellationToken;
using engine::platform::CompletionSource;
using engine::platform::Task;

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> client) : httpClient(std::move(client)) {}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    if (!request) return;
    queue.push_back(std::move(request));
    if (!inProgress_) ExecuteAsync(executionCancellationToken);
}

Task<> DownloadingQueue::ExecuteAsync(CancellationToken token) {
    inProgress_ = true;
    CompletionSource<> done;
    Next(std::move(token), done);
    return done.GetTask();
}

void DownloadingQueue::Next(CancellationToken token, CompletionSource<> done) {
    if (queue.empty() || token.IsCancellationRequested()) {
        // Moved to a local list so the loop walks one that the member no longer shares; clear
        // gives the moved-from deque a known state.
        auto left = std::move(queue);
        queue.clear();
        for (auto& request : left) request->TrySetCanceled();
        inProgress_ = false;
        done.TrySetResult();
        return;
    }
    auto request = queue.front();
    queue.pop_front();
    Task<std::shared_ptr<IHttpDownloadFileResponse>> sent;
    // An exception thrown while the download is being set up fails this request alone, and the run
    // moves on to the next.
    try {
        auto download = HttpDownloadFileRequestExtensions::IfNonMatch(
            httpClient->DownloadFile(request->Url(), request->Path()), request->ETag());
        sent = UniformRepeaterExtensions::AddUniformRepeater(download)->SendAsync(token);
    } catch (...) {
        request->TrySetException(std::current_exception());
        Next(token, done);
        return;
    }
    // Capturing self keeps the queue alive until the download ends.
    sent.ContinueWith(
        [self = shared_from_this(), request, token, done](Task<std::shared_ptr<IHttpDownloadFileResponse>> t) {
            if (t.IsCanceled()) {
                request->TrySetCanceled();
            } else if (t.IsFaulted()) {
                request->TrySetException(t.Exception());
            } else {
                const auto& response = t.Result();
                // An error status is still a result, not an exception. 200 gives path and ETag,
                // 304 the ETag alone, 500 neither, and no answer becomes code 0.
                const int code = response ? response->ResponseCode() : 0;
                std::optional<std::string> path, eTag;
                if (code == HttpResponseCode::Ok) path = response->OutputPath();
                if (code == HttpResponseCode::Ok || code == HttpResponseCode::NotModified) eTag = response->ETag();
                request->TrySetResult(std::make_shared<DownloadFileResponse>(code, path, eTag));
            }
            self->Next(token, done);
        });
}

}  // namespace Http
