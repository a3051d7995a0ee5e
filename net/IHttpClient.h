#pragma once
// A client bound to an endpoint, with default headers, that makes GET, POST and file-download
// requests. Nothing is sent until a request's SendAsync.
#include <cstddef>
#include <memory>
#include <string>

#include "net/HttpHeaders.h"
#include "net/IHttpOperation.h"
#include "net/IHttpResponse.h"

namespace Http {

class IHttpClient;

// Bounds of one request, in wall-clock seconds whatever the run's clock: a peer that never answers
// or answers without end fails the request (code 0) instead of holding it.
struct HttpLimits {
    double connectTimeout = 10.0;
    double timeout = 30.0;           // the whole request; 0 waits forever
    size_t maxBodyBytes = 8u << 20;  // 0: no cap
    // What downloads get by default: they stream to a file and may take longer.
    static HttpLimits Download() { return {10.0, 600.0, 256u << 20}; }
};

// What every request has, whatever it answers.
class IHttpRequestBase {
public:
    virtual ~IHttpRequestBase() = default;
    virtual IHttpClient& HttpClient() const = 0;
    // This request's own headers: a copy of the client's defaults when it was made.
    virtual HttpHeaders& Headers() = 0;
    virtual HttpParameters& Parameters() = 0;
    virtual const std::string& Url() const = 0;
    // This request's bounds: a copy of the client's when it was made.
    virtual HttpLimits& Limits() = 0;
};

template <class TResponse>
class IHttpRequest : public IHttpRequestBase, public IHttpOperation<TResponse> {};

class IHttpGetRequest : public IHttpRequest<IHttpGetResponse> {};

class IHttpPostRequest : public IHttpRequest<IHttpPostResponse> {
public:
    virtual const std::string& PostData() const = 0;
    virtual void SetPostData(std::string postData) = 0;
};

class IHttpDownloadFileRequest : public IHttpRequest<IHttpDownloadFileResponse> {
public:
    virtual const std::string& OutputPath() const = 0;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // The default headers every new request starts from.
    virtual HttpHeaders& Headers() = 0;
    // The bounds new GET and POST requests start from, and those of new downloads.
    virtual HttpLimits& RequestLimits() = 0;
    virtual HttpLimits& DownloadLimits() = 0;
    // Throws ArgumentOutOfRangeException for an empty URL.
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) = 0;
};

}  // namespace Http
