#pragma once
// What an HTTP send answers: the status code (a result, never a failure; 0 when no answer came),
// the response headers, and the ETag (strong tags without their quotes, weak ones as received).
#include <optional>
#include <string>

#include "net/HttpHeaders.h"

namespace Http {

// Status codes the library names.
struct HttpResponseCode {
    static constexpr int Ok = 200;
    static constexpr int NotModified = 304;
    static constexpr int BadRequest = 400;
};

class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;
    virtual int ResponseCode() const = 0;
    virtual const HttpHeaders& Headers() const = 0;
};

class IHttpGetResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& Body() const = 0;
};

class IHttpPostResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& Body() const = 0;
};

class IHttpDownloadFileResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& OutputPath() const = 0;
};

}  // namespace Http
