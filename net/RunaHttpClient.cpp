/*
 * Sends GET, POST and download requests through the engine's WebRequest and turns each outcome
 * into a response object. A request copies the client's headers and limits when it is made and
 * holds the client by shared_ptr. At SendAsync it builds the URL, applies its limits and hands the
 * web request to SendWebRequestAsync, which starts the transfer and polls until it ends. The
 * request's continuation then reads the code, headers and body and disposes the web request.
 * Cancellation and exceptions travel through the task, while a transfer error becomes code 0.
 */
#include "net/RunaHttpClient.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/tasks/CompletionSource.h"

namespace Http {

using engine::platform::CancellationToken;
using engine::platform::CompletionSource;
using engine::platform::Task;
using engine::platform::WebRequest;

namespace {

constexpr double kPollSeconds = 0.1;
constexpr const char* kAuthorization = "Authorization";

// Works byte by byte, so a UTF-8 character becomes one escape for each of its bytes: a space gives
// %20, and the bytes C3 A9 give %C3%A9.
std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would make c >> 4 a negative index into hex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A transfer that failed after its status line (cut short, timed out, over the body cap, not
// stored) brought no whole answer: code 0, never the status it began with.
int CodeOf(const WebRequest& request) {
    using engine::platform::WebError;
    const WebError error = request.Error();
    // A protocol error still brought a whole answer, so its status code is handed on as a result.
    if (error == WebError::None || error == WebError::Protocol) return static_cast<int>(request.ResponseCode());
    engine::Log::Error("Http: " + request.Url() + ": " + request.ErrorMessage());
    return 0;
}

// No whole answer, no body: a part of one is not the answer.
std::string BodyOf(int code, const WebRequest& request) {
    return code == 0 ? std::string() : request.Text();
}

// Polls until the request is done; each wait is a cancellable delay on the engine clock.
struct WebPoll : std::enable_shared_from_this<WebPoll> {
    std::shared_ptr<WebRequest> request;
    CancellationToken token;
    CompletionSource<int> done;

    // The first check runs at once and later ones follow each delay, so a request that ends after
    // 0.25 s is noticed at about 0.3 s.
    void Check() {
        if (request->IsDone()) {
            if (request->IsNetworkError()) engine::Log::Error("Network exception");
            done.TrySetResult(CodeOf(*request));
            return;
        }
        // The pending continuation is what keeps the poll and its request alive between checks, as
        // SendWebRequestAsync drops its own pointer on return.
        auto self = shared_from_this();
        Task<>::Delay(kPollSeconds, token).ContinueWith([self](Task<> wait) {
            if (wait.IsCompletedSuccessfully()) {
                self->Check();
                return;
            }
            // The delay was cancelled or failed, so no further check will come; the transfer is
            // stopped before the task completes.
            self->request->Abort();
            if (wait.IsCanceled())
                self->done.TrySetCanceled();
            else
                self->done.TrySetException(wait.Exception());
        });
    }
};

// Where a download lands before it is known to be a 200.
std::string PartPath(const std::string& outputPath) {
    return outputPath + ".part";
}

// A file that does not exist is no error here, and other errors are dropped, so clean-up cannot
// change the outcome of a send.
void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// --- RunaHttpClient ---

RunaHttpClient::RunaHttpClient(std::string endpoint) : endpoint_(std::move(endpoint)) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

// The constructor has dropped the endpoint's trailing slashes, so "/items" joins it with a single
// slash.
std::string RunaHttpClient::GetCompleteUrl(const std::string& url) const {
    if (url.empty()) throw engine::ArgumentOutOfRangeException("url", "The URL is empty.");
    return url[0] == '/' ? endpoint_ + url : url;
}

// A shared prefix is not enough: an endpoint ending in ".test" is also the start of a URL going on
// with ".test.other" or ".test:8080", which is another host or port. The character after the
// prefix settles it. The comparison is case-sensitive, so an endpoint spelt in another case does
// not match.
bool RunaHttpClient::IsUnderEndpoint(const std::string& completeUrl) const {
    if (completeUrl.compare(0, endpoint_.size(), endpoint_) != 0) return false;
    if (completeUrl.size() == endpoint_.size()) return true;
    // In range, because the prefix matched and the equal length has already returned.
    const char next = completeUrl[endpoint_.size()];
    return next == '/' || next == '?' || next == '#';
}

std::shared_ptr<IHttpGetRequest> RunaHttpClient::Get(const std::string& url) {
    return std::make_shared<HttpGetRequest>(shared_from_this(), url);
}

std::shared_ptr<IHttpPostRequest> RunaHttpClient::Post(const std::string& url, std::string postData) {
    return std::make_shared<HttpPostRequest>(shared_from_this(), url, std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> RunaHttpClient::DownloadFile(const std::string& url, std::string outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), url, std::move(outputPath));
}

Task<int> RunaHttpClient::SendWebRequestAsync(const std::shared_ptr<WebRequest>& request, const HttpHeaders& headers,
                                              CancellationToken cancellationToken) {
    // Exceptions become a failed task, so the callers' continuations still run and dispose the web
    // request.
    try {
        for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
        // Tested before Send, so a token that is already cancelled starts no transfer.
        if (cancellationToken.IsCancellationRequested()) return Task<>::FromCanceled<int>();
        request->Send();
    } catch (...) {
        return Task<>::FromException<int>(std::current_exception());
    }
    auto poll = std::make_shared<WebPoll>();
    poll->request = request;
    poll->token = std::move(cancellationToken);
    poll->Check();
    return poll->done.GetTask();
}

// "abc" in quotes gives abc, W/"abc" stays whole, a value without quotes is unchanged, and one
// made only of quotes gives an empty string.
std::string RunaHttpClient::NormaliseETag(const std::string& value) {
    if (value.rfind("W/", 0) == 0) return value;
    size_t begin = 0, end = value.size();
    while (begin < end && value[begin] == '"') ++begin;
    while (end > begin && value[end - 1] == '"') --end;
    return value.substr(begin, end - begin);
}

HttpHeaders RunaHttpClient::GetResponseHeaders(const WebRequest& request) {
    HttpHeaders headers = request.ResponseHeaders();
    // Changed in the copied map, so the response's ETag() and its Headers() show the same value.
    if (auto it = headers.find("ETag"); it != headers.end()) it->second = NormaliseETag(it->second);
    return headers;
}

// --- Requests ---

RunaHttpClient::HttpRequest::HttpRequest(std::shared_ptr<RunaHttpClient> client, std::string requestUrl,
                                         const HttpLimits& requestLimits)
    : httpClient(std::move(client)),
      headers(httpClient->Headers()),
      url(httpClient->GetCompleteUrl(requestUrl)),
      limits(requestLimits) {
    // The client's credentials stay with its own endpoint.
    if (!httpClient->IsUnderEndpoint(url)) headers.erase(kAuthorization);
}

// Runs at send time, so changes made through Limits() count until SendAsync is called. Negative
// times are raised to 0, which for the whole request means no time limit.
std::shared_ptr<WebRequest> RunaHttpClient::HttpRequest::Bounded(std::shared_ptr<WebRequest> web) const {
    web->SetConnectTimeout(std::max(0.0, limits.connectTimeout));
    web->SetTimeout(std::max(0.0, limits.timeout));
    web->SetMaxBodyBytes(limits.maxBodyBytes);
    return web;
}

std::string RunaHttpClient::HttpRequest::BuildUrl() const {
    if (parameters.Empty()) return url;
    std::string out = url;
    // With page=2 and size=10, a URL without a query gains "?page=2&size=10", and one that already
    // has a query gains "&page=2&size=10".
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : parameters.Entries()) {
        out += separator;
        out += PercentEncode(key) + "=" + PercentEncode(value);
        separator = '&';
    }
    return out;
}

// The client is copied, not moved, because the same call also reads client->RequestLimits() and
// the order in which arguments are evaluated is not fixed.
RunaHttpClient::HttpGetRequest::HttpGetRequest(std::shared_ptr<RunaHttpClient> client, std::string url)
    : HttpRequest(client, std::move(url), client->RequestLimits()) {}

Task<std::shared_ptr<IHttpGetResponse>> RunaHttpClient::HttpGetRequest::SendAsync(CancellationToken cancellationToken) {
    auto web = Bounded(WebRequest::Get(BuildUrl()));
    // The continuation holds the web request and this request, and through it the client, until
    // the response is built.
    return SendWebRequestAsync(web, headers, std::move(cancellationToken))
        .ContinueWith([web, self = shared_from_this()](Task<int> sent) -> std::shared_ptr<IHttpGetResponse> {
            if (!sent.IsCompletedSuccessfully()) {
                // Disposed first, because the next line leaves by throwing.
                web->Dispose();
                sent.Result();  // rethrows the cancellation or the error
            }
            // Headers and body are taken out before Dispose.
            auto response =
                std::make_shared<HttpGetResponse>(sent.Result(), GetResponseHeaders(*web), BodyOf(sent.Result(), *web));
            web->Dispose();
            return response;
        });
}

RunaHttpClient::HttpPostRequest::HttpPostRequest(std::shared_ptr<RunaHttpClient> client, std::string url,
                                                 std::string postData)
    : HttpRequest(client, std::move(url), client->RequestLimits()), postData_(std::move(postData)) {}

Task<std::shared_ptr<IHttpPostResponse>> RunaHttpClient::HttpPostRequest::SendAsync(
    CancellationToken cancellationToken) {
    // Looked up at send time, so a "Content-Type" set on the request or copied from the client's
    // defaults wins over the JSON default.
    auto type = headers.find("Content-Type");
    auto web =
        Bounded(WebRequest::Post(BuildUrl(), postData_, type != headers.end() ? type->second : "application/json"));
    return SendWebRequestAsync(web, headers, std::move(cancellationToken))
        .ContinueWith([web, self = shared_from_this()](Task<int> sent) -> std::shared_ptr<IHttpPostResponse> {
            if (!sent.IsCompletedSuccessfully()) {
                web->Dispose();
                sent.Result();
            }
            auto response = std::make_shared<HttpPostResponse>(sent.Result(), GetResponseHeaders(*web),
                                                               BodyOf(sent.Result(), *web));
            web->Dispose();
            return response;
        });
}

RunaHttpClient::HttpDownloadFileRequest::HttpDownloadFileRequest(std::shared_ptr<RunaHttpClient> client,
                                                                 std::string url, std::string outputPath)
    : HttpRequest(client, std::move(url), client->DownloadLimits()), outputPath_(std::move(outputPath)) {}

Task<std::shared_ptr<IHttpDownloadFileResponse>> RunaHttpClient::HttpDownloadFileRequest::SendAsync(
    CancellationToken cancellationToken) {
    // The answer goes beside the file first: only a 200 replaces the caller's copy.
    const std::string part = PartPath(outputPath_);
    auto web = Bounded(WebRequest::GetToFile(BuildUrl(), part));
    return SendWebRequestAsync(web, headers, std::move(cancellationToken))
        .ContinueWith(
            [web, part, self = shared_from_this()](Task<int> sent) -> std::shared_ptr<IHttpDownloadFileResponse> {
                if (!sent.IsCompletedSuccessfully()) {
                    web->Dispose();
                    // A cancelled or failed send may have left a partial file behind.
                    RemoveQuietly(part);
                    sent.Result();
                }
                // 0 (logged with its reason) for a transfer that failed, whatever its status line said.
                int code = sent.Result();
                if (code == HttpResponseCode::Ok) {
                    std::error_code ec;
                    // The part file lies in the same directory as the target, so the rename need
                    // not cross file systems, and it replaces an existing file.
                    std::filesystem::rename(part, self->outputPath_, ec);
                    if (ec) {
                        engine::Log::Error("Http: cannot write '" + self->outputPath_ + "': " + ec.message());
                        code = 0;  // nothing usable arrived at the path: not a success
                    }
                }
                // After a successful rename nothing is left to remove; for a 304, a 404 or code 0
                // this discards what was received.
                RemoveQuietly(part);
                // The path is filled in whatever the code, so callers must check for 200 first:
                // otherwise it may name an older copy or no file.
                auto response =
                    std::make_shared<HttpDownloadFileResponse>(code, GetResponseHeaders(*web), self->outputPath_);
                web->Dispose();
                return response;
            });
}

}  // namespace Http
