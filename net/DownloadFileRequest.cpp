/*
 * Lets the caller's token and the queue compete to finish one shared task, with the Try methods
 * returning false to whichever comes late.
 */
#include "net/DownloadFileRequest.h"

namespace Http {

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         engine::platform::CancellationToken cancellationToken)
    : url_(std::move(url)), path_(std::move(path)), eTag_(std::move(eTag)), token_(std::move(cancellationToken)) {
    // The callback captures a copy of the completion source instead of this, so it does not touch
    // the request itself.
    if (token_.CanBeCanceled())
        registration_ = token_.Register([source = taskCompletionSource] { source.TrySetCanceled(); });
}

// Unhooks the callback from a token that may live longer than the request.
DownloadFileRequest::~DownloadFileRequest() {
    registration_.Dispose();
}

bool DownloadFileRequest::TrySetResult(std::shared_ptr<DownloadFileResponse> response) {
    return taskCompletionSource.TrySetResult(std::move(response));
}

bool DownloadFileRequest::TrySetCanceled() {
    return taskCompletionSource.TrySetCanceled();
}

bool DownloadFileRequest::TrySetException(std::exception_ptr exception) {
    return taskCompletionSource.TrySetException(std::move(exception));
}

}  // namespace Http
