#pragma once
// The HTTP client over the engine's web requests. Hold it in a std::shared_ptr (its requests keep
// it alive). Each request starts from a copy of the client's default headers, so a header set on
// one request stays on it; the default "Authorization" goes only to URLs under the endpoint.
//   auto client = std::make_shared<Http::RunaHttpClient>("https://example.test/api/");
//   auto request = client->Get("/items");            // https://example.test/api/items
//   Http::HttpRequestExtensions::SetParameter(request, "page", 2);
//   request->SendAsync({}).ContinueWith([](auto t) { ... t.Result()->ResponseCode() ... });
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/web/WebRequest.h"
#include "net/IHttpClient.h"

namespace Http {

class RunaHttpClient : public IHttpClient, public std::enable_shared_from_this<RunaHttpClient> {
public:
    class HttpRequest;
    class HttpGetRequest;
    class HttpPostRequest;
    class HttpDownloadFileRequest;
    template <class Interface>
    class HttpResponse;
    class HttpGetResponse;
    class HttpPostResponse;
    class HttpDownloadFileResponse;

    // Every trailing "/" of the endpoint is dropped.
    explicit RunaHttpClient(std::string endpoint);

    const std::string& Endpoint() const { return endpoint_; }
    HttpHeaders& Headers() override { return headers_; }
    HttpLimits& RequestLimits() override { return requestLimits_; }
    HttpLimits& DownloadLimits() override { return downloadLimits_; }

    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) override;

    // A URL starting with "/" continues the endpoint; any other is absolute and kept as it is.
    std::string GetCompleteUrl(const std::string& url) const;
    // The endpoint itself, or a URL that continues it with "/", "?" or "#".
    bool IsUnderEndpoint(const std::string& completeUrl) const;

    // Sets the headers, starts the request and checks every 100 ms (a cancellable delay on the
    // engine clock) until it is done: the status code, or 0 when no whole answer came (no answer,
    // a timeout, a body cut short or over the cap; "Network exception" logged for the first three).
    // Cancellation aborts the request and fails the task.
    static engine::platform::Task<int> SendWebRequestAsync(const std::shared_ptr<engine::platform::WebRequest>& request,
                                                           const HttpHeaders& headers,
                                                           engine::platform::CancellationToken cancellationToken);
    // The answer's headers, the ETag normalised (see IHttpResponse).
    static HttpHeaders GetResponseHeaders(const engine::platform::WebRequest& request);
    // A header value as an ETag: a strong tag without its quotes, a weak one (W/"x") unchanged.
    static std::string NormaliseETag(const std::string& value);

private:
    std::string endpoint_;
    HttpHeaders headers_;
    HttpLimits requestLimits_;
    HttpLimits downloadLimits_ = HttpLimits::Download();
};

// The shared part of the three request kinds.
class RunaHttpClient::HttpRequest {
public:
    HttpRequest(std::shared_ptr<RunaHttpClient> client, std::string url, const HttpLimits& limits);
    virtual ~HttpRequest() = default;

    // The URL with its query: keys and values percent-encoded, after "?" (or "&" when the URL has
    // a query already).
    std::string BuildUrl() const;

protected:
    // The platform request with this request's bounds.
    std::shared_ptr<engine::platform::WebRequest> Bounded(std::shared_ptr<engine::platform::WebRequest> web) const;
    std::shared_ptr<RunaHttpClient> httpClient;
    HttpHeaders headers;
    HttpParameters parameters;
    std::string url;
    HttpLimits limits;
};

class RunaHttpClient::HttpGetRequest final : public RunaHttpClient::HttpRequest,
                                             public IHttpGetRequest,
                                             public std::enable_shared_from_this<HttpGetRequest> {
public:
    HttpGetRequest(std::shared_ptr<RunaHttpClient> client, std::string url);
    IHttpClient& HttpClient() const override { return *httpClient; }
    HttpHeaders& Headers() override { return headers; }
    HttpParameters& Parameters() override { return parameters; }
    const std::string& Url() const override { return url; }
    HttpLimits& Limits() override { return limits; }
    engine::platform::Task<std::shared_ptr<IHttpGetResponse>> SendAsync(
        engine::platform::CancellationToken cancellationToken) override;
};

class RunaHttpClient::HttpPostRequest final : public RunaHttpClient::HttpRequest,
                                              public IHttpPostRequest,
                                              public std::enable_shared_from_this<HttpPostRequest> {
public:
    HttpPostRequest(std::shared_ptr<RunaHttpClient> client, std::string url, std::string postData);
    IHttpClient& HttpClient() const override { return *httpClient; }
    HttpHeaders& Headers() override { return headers; }
    HttpParameters& Parameters() override { return parameters; }
    const std::string& Url() const override { return url; }
    HttpLimits& Limits() override { return limits; }
    const std::string& PostData() const override { return postData_; }
    void SetPostData(std::string postData) override { postData_ = std::move(postData); }
    // The body as UTF-8 with the request's "Content-Type", else "application/json".
    engine::platform::Task<std::shared_ptr<IHttpPostResponse>> SendAsync(
        engine::platform::CancellationToken cancellationToken) override;

private:
    std::string postData_;
};

class RunaHttpClient::HttpDownloadFileRequest final : public RunaHttpClient::HttpRequest,
                                                      public IHttpDownloadFileRequest,
                                                      public std::enable_shared_from_this<HttpDownloadFileRequest> {
public:
    HttpDownloadFileRequest(std::shared_ptr<RunaHttpClient> client, std::string url, std::string outputPath);
    IHttpClient& HttpClient() const override { return *httpClient; }
    HttpHeaders& Headers() override { return headers; }
    HttpParameters& Parameters() override { return parameters; }
    const std::string& Url() const override { return url; }
    HttpLimits& Limits() override { return limits; }
    const std::string& OutputPath() const override { return outputPath_; }
    // The body replaces the file at OutputPath only on 200; any other answer, no answer and a
    // cancelled send leave the file as it was.
    engine::platform::Task<std::shared_ptr<IHttpDownloadFileResponse>> SendAsync(
        engine::platform::CancellationToken cancellationToken) override;

private:
    std::string outputPath_;
};

// What every answer holds: code, headers and one text, the body or the path the body went to.
template <class Interface>
class RunaHttpClient::HttpResponse : public Interface {
public:
    HttpResponse(int responseCode, HttpHeaders headers, std::string text)
        : responseCode_(responseCode), headers_(std::move(headers)), text_(std::move(text)) {}
    int ResponseCode() const override { return responseCode_; }
    const HttpHeaders& Headers() const override { return headers_; }
    std::optional<std::string> ETag() const override {
        auto it = headers_.find("ETag");
        if (it == headers_.end()) return std::nullopt;
        return it->second;
    }

protected:
    int responseCode_;
    HttpHeaders headers_;
    std::string text_;
};

class RunaHttpClient::HttpGetResponse final : public RunaHttpClient::HttpResponse<IHttpGetResponse> {
public:
    using HttpResponse::HttpResponse;
    const std::string& Body() const override { return text_; }
};

class RunaHttpClient::HttpPostResponse final : public RunaHttpClient::HttpResponse<IHttpPostResponse> {
public:
    using HttpResponse::HttpResponse;
    const std::string& Body() const override { return text_; }
};

class RunaHttpClient::HttpDownloadFileResponse final : public RunaHttpClient::HttpResponse<IHttpDownloadFileResponse> {
public:
    using HttpResponse::HttpResponse;
    const std::string& OutputPath() const override { return text_; }
};

}  // namespace Http
