/*
 * Builds a request through factory functions, checks its settings and hands it to WebClient, which
 * does the transfer. The settings can change until Send() raises isSent_; from then on the setters
 * throw, so the client works from fixed values. The done flag and error are only read here, never
 * set.
 */
#include "engine/platform/web/WebRequest.h"

#include <strings.h>

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/platform/web/Transfer.h"
#include "engine/platform/web/WebClient.h"

namespace engine::platform {

// The switch has no default, so a compiler can warn about a new enumerator; a value outside the
// enum falls through to "Unknown".
const char* ToString(WebError error) {
    switch (error) {
        case WebError::None:
            return "None";
        case WebError::Connection:
            return "Connection";
        case WebError::Protocol:
            return "Protocol";
        case WebError::Timeout:
            return "Timeout";
        case WebError::DataProcessing:
            return "DataProcessing";
    }
    return "Unknown";
}

// "content-type" and "Content-Type" are each not less than the other, so a map treats them as one
// key.
bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

// Defined here because unique_ptr needs the complete Transfer type to delete it, and the header
// only declares that type.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
    request->postBody_ = std::move(body);
    // An empty type adds no header; a type with a line break throws from SetRequestHeader.
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(std::string url, std::string path) {
    if (path.empty()) throw ArgumentException("The output path is empty.", "path");
    auto request = Get(std::move(url));
    request->outputPath_ = std::move(path);
    request->timeout_ = DefaultFileTimeout;
    request->maxBodyBytes_ = DefaultMaxFileBytes;
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    const auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    // A colon would end the name early on the wire, as it separates name from value.
    if (name.empty() || hasBreak(name) || name.find(':') != std::string::npos)
        throw ArgumentException("The header name is not valid.", "name");
    if (hasBreak(value)) throw ArgumentException("The header value must not hold line breaks.", "value");
    if (isSent_) throw InvalidOperationException("The request was already sent.");
    // Setting a name again replaces the value but keeps the first spelling of the key.
    requestHeaders_[name] = value;
}

void WebRequest::SetTimeout(double seconds) {
    // Written as a negated >= so that NaN, which fails every comparison, is rejected too.
    if (!(seconds >= 0.0)) throw ArgumentOutOfRangeException("seconds", "The timeout must not be negative.");
    if (isSent_) throw InvalidOperationException("The request was already sent.");
    timeout_ = seconds;
}

void WebRequest::SetConnectTimeout(double seconds) {
    if (!(seconds >= 0.0)) throw ArgumentOutOfRangeException("seconds", "The timeout must not be negative.");
    if (isSent_) throw InvalidOperationException("The request was already sent.");
    connectTimeout_ = seconds;
}

void WebRequest::SetMaxBodyBytes(size_t bytes) {
    if (isSent_) throw InvalidOperationException("The request was already sent.");
    maxBodyBytes_ = bytes;
}

void WebRequest::Send() {
    if (isSent_) throw InvalidOperationException("The request was already sent.");
    // Set before Start, so the request already counts as sent while the client takes it, and stays
    // so if Start throws.
    isSent_ = true;
    WebClient::Current().Start(shared_from_this());
}

void WebRequest::Abort() {
    // Before Send or after completion this does nothing, so IsAborted() stays false for a request
    // that finished by itself.
    if (!isSent_ || isDone_) return;
    isAborted_ = true;
    WebClient::Current().Abort(*this);
}

void WebRequest::Dispose() {
    // Must come before the clearing, so that the transfer is stopped before its buffers are
    // emptied.
    Abort();
    body_.clear();
    // clear() keeps the capacity; this asks for the memory back.
    body_.shrink_to_fit();
    responseHeaders_.clear();
}

// A missing header and one with an empty value look the same to the caller.
std::string WebRequest::GetResponseHeader(const std::string& name) const {
    const auto it = responseHeaders_.find(name);
    return it == responseHeaders_.end() ? std::string() : it->second;
}

}  // namespace engine::platform
