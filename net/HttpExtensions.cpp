/*
 * Helpers that read and write headers and parameters on clients, requests and responses. Lookups
 * return an empty optional for a missing header, which keeps it distinct from a header with an
 * empty value. The request helpers take optional keys and values: a missing key throws, while a
 * missing value leaves the request unchanged. Authorization is set on the client and copied to a
 * request on demand.
 */
#include "net/HttpExtensions.h"

#include "engine/core/base/Log.h"
#include "net/RunaHttpClient.h"

namespace Http {

namespace {

// Returns a reference into the caller's optional, so it is valid only as long as that optional
// lives.
const std::string& RequireKey(const std::optional<std::string>& key) {
    if (!key) throw engine::ArgumentNullException("key");
    return *key;
}

std::optional<std::string> Find(const HttpHeaders& headers, const std::string& key) {
    auto it = headers.find(key);
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

constexpr const char* kIfNoneMatch = "If-None-Match";

}  // namespace

std::optional<std::string> HttpClientExtensions::GetHeader(IHttpClient& client, const std::string& key) {
    return Find(client.Headers(), key);
}

void HttpClientExtensions::SetHeader(IHttpClient& client, const std::string& key, std::string value) {
    client.Headers()[key] = std::move(value);
}

// The token is sent as given after "Basic ", so the caller must have encoded it already.
void HttpClientExtensions::SetBasicAuthorizationToken(IHttpClient& client, const std::string& token) {
    SetHeader(client, "Authorization", "Basic " + token);
}

std::optional<std::string> HttpRequestExtensions::GetHeader(IHttpRequestBase& request,
                                                            const std::optional<std::string>& key) {
    return Find(request.Headers(), RequireKey(key));
}

void HttpRequestExtensions::SetHeaderOn(IHttpRequestBase& request, const std::optional<std::string>& key,
                                        const std::optional<std::string>& value) {
    // The key is checked before the value, so a missing key throws even when there is nothing to
    // set. A missing value does not remove an existing header.
    const std::string& k = RequireKey(key);
    if (!value) return;
    request.Headers()[k] = *value;
}

std::optional<std::string> HttpRequestExtensions::GetParameter(IHttpRequestBase& request,
                                                               const std::optional<std::string>& key) {
    return request.Parameters().Get(RequireKey(key));
}

void HttpRequestExtensions::SetParameterOn(IHttpRequestBase& request, const std::optional<std::string>& key,
                                           const std::optional<std::string>& value) {
    const std::string& k = RequireKey(key);
    if (!value) return;
    request.Parameters().Set(k, *value);
}

// Copies the client's value as it is now; a later change on the client does not reach this
// request. For a RunaHttpClient the URL must lie under its endpoint, which keeps the credentials
// from going to another host.
void HttpRequestExtensions::UseAuthorizationOn(IHttpRequestBase& request) {
    const auto authorization = HttpClientExtensions::GetHeader(request.HttpClient(), "Authorization");
    if (!authorization || authorization->empty()) return;
    auto* client = dynamic_cast<RunaHttpClient*>(&request.HttpClient());
    if (client && !client->IsUnderEndpoint(request.Url())) {
        engine::Log::Warning("Http: the client's Authorization is not sent outside its endpoint");
        return;
    }
    request.Headers()["Authorization"] = *authorization;
}

// Quotes a bare ETag: abc becomes "abc", while "abc" and W/"abc" pass unchanged. The length test
// keeps a lone quote mark from counting as both opening and closing quote.
std::string IfNoneMatchValue(const std::string& eTag) {
    if (eTag.rfind("W/", 0) == 0) return eTag;
    if (eTag.size() >= 2 && eTag.front() == '"' && eTag.back() == '"') return eTag;
    return "\"" + eTag + "\"";
}

// Sets the header even when no ETag is given, unlike the download form below.
std::shared_ptr<IHttpGetRequest> HttpGetRequestExtensions::IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                                                      const std::optional<std::string>& eTag) {
    request->Headers()[kIfNoneMatch] = IfNoneMatchValue(eTag.value_or(""));
    return request;
}

// Without an ETag no header is added, so the download is unconditional.
std::shared_ptr<IHttpDownloadFileRequest> HttpDownloadFileRequestExtensions::IfNonMatch(
    std::shared_ptr<IHttpDownloadFileRequest> request, const std::optional<std::string>& eTag) {
    // The download form sends the ETag as it is given, without quotes.
    if (eTag) request->Headers()[kIfNoneMatch] = *eTag;
    return request;
}

std::optional<std::string> HttpResponseExtensions::GetHeader(const IHttpResponse& response, const std::string& key) {
    return Find(response.Headers(), key);
}

}  // namespace Http
