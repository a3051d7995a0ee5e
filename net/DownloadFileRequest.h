#pragma once
// One download for the DownloadingQueue: the URL, the local file, the ETag of the copy the caller
// has (none without one) and the caller's token. Task completes once: the first completion wins;
// cancelling the token completes it as cancelled at once (a download already running goes on and
// its result is ignored).
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/tasks/CancellationToken.h"
#include "engine/platform/tasks/CompletionSource.h"

namespace Http {

class DownloadFileResponse {
public:
    DownloadFileResponse(int responseCode, const std::optional<std::string>& path,
                         const std::optional<std::string>& eTag)
        : ResponseCode(responseCode), Path(path), ETag(eTag) {}
    int ResponseCode;
    std::optional<std::string> Path;  // set only for 200
    std::optional<std::string> ETag;  // set for 200 and 304
};

class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        engine::platform::CancellationToken cancellationToken = {});
    ~DownloadFileRequest();
    DownloadFileRequest(const DownloadFileRequest&) = delete;
    DownloadFileRequest& operator=(const DownloadFileRequest&) = delete;

    const std::string& Url() const { return url_; }
    const std::string& Path() const { return path_; }
    const std::optional<std::string>& ETag() const { return eTag_; }
    const engine::platform::CancellationToken& CancellationToken() const { return token_; }
    engine::platform::Task<std::shared_ptr<DownloadFileResponse>> Task() const {
        return taskCompletionSource.GetTask();
    }

    bool TrySetResult(std::shared_ptr<DownloadFileResponse> response);
    bool TrySetCanceled();
    bool TrySetException(std::exception_ptr exception);

private:
    engine::platform::CompletionSource<std::shared_ptr<DownloadFileResponse>> taskCompletionSource;
    std::string url_;
    std::string path_;
    std::optional<std::string> eTag_;
    engine::platform::CancellationToken token_;
    engine::platform::CancellationRegistration registration_;
};

}  // namespace Http
