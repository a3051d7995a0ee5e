#pragma once
// The chainable helpers on clients, requests, responses and operations. Keys given as none throw
// ArgumentNullException("key"); values given as none set nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/base/Exceptions.h"
#include "net/IHttpClient.h"

namespace Http {

class HttpClientExtensions {
public:
    static std::optional<std::string> GetHeader(IHttpClient& client, const std::string& key);
    static void SetHeader(IHttpClient& client, const std::string& key, std::string value);
    // "Authorization: Basic <token>"; the caller encodes the token. Sent only under the endpoint.
    static void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token);
};

class HttpRequestExtensions {
public:
    static std::optional<std::string> GetHeader(IHttpRequestBase& request, const std::optional<std::string>& key);
    template <class R>
    static std::shared_ptr<R> SetHeader(std::shared_ptr<R> request, const std::optional<std::string>& key,
                                        const std::optional<std::string>& value) {
        SetHeaderOn(*request, key, value);
        return request;
    }
    static std::optional<std::string> GetParameter(IHttpRequestBase& request, const std::optional<std::string>& key);
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::optional<std::string>& key,
                                           int value) {
        SetParameterOn(*request, key, std::to_string(value));
        return request;
    }
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::optional<std::string>& key,
                                           const std::optional<std::string>& value) {
        SetParameterOn(*request, key, value);
        return request;
    }
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::optional<std::string>& key,
                                           const char* value) {
        SetParameterOn(*request, key, value ? std::optional<std::string>(value) : std::nullopt);
        return request;
    }
    // Copies the client's default "Authorization" onto the request, when it has one and the
    // request's URL is under the client's endpoint (never to another host or port).
    template <class R>
    static std::shared_ptr<R> UseAuthorizationHeader(std::shared_ptr<R> request) {
        UseAuthorizationOn(*request);
        return request;
    }

    static void SetHeaderOn(IHttpRequestBase& request, const std::optional<std::string>& key,
                            const std::optional<std::string>& value);
    static void SetParameterOn(IHttpRequestBase& request, const std::optional<std::string>& key,
                               const std::optional<std::string>& value);
    static void UseAuthorizationOn(IHttpRequestBase& request);
};

// "If-None-Match" for a conditional request: a strong ETag in quotes, a weak one (W/"x") as it is.
class HttpGetRequestExtensions {
public:
    // A none ETag sends the empty tag "".
    static std::shared_ptr<IHttpGetRequest> IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                                       const std::optional<std::string>& eTag);
};

class HttpDownloadFileRequestExtensions {
public:
    // The ETag unchanged, without quotes; a none ETag sets nothing.
    static std::shared_ptr<IHttpDownloadFileRequest> IfNonMatch(std::shared_ptr<IHttpDownloadFileRequest> request,
                                                                const std::optional<std::string>& eTag);
};

class HttpResponseExtensions {
public:
    static std::optional<std::string> GetHeader(const IHttpResponse& response, const std::string& key);
};

class HttpOperationExtensions {
public:
    template <class Op>
    static auto SendAsync(const std::shared_ptr<Op>& operation) {
        return operation->SendAsync(engine::platform::CancellationToken::None());
    }
};

// The If-None-Match value of an ETag as responses give it.
std::string IfNoneMatchValue(const std::string& eTag);

}  // namespace Http
