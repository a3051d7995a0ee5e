#pragma once
// One web request and its result: GET, POST (raw body and content type) or GET into a file,
// with request headers, connect and total timeouts in wall-clock time and a cap on the body.
// Send() hands it to the per-run WebClient, which advances it each frame without blocking;
// WebClient::WaitFor drives it while the caller waits. Main thread only. TLS peers are always
// verified; redirects stay on http(s), and the request's own headers go only to the origin
// (scheme, host, port) of its URL, never to a host or port a redirect names; file:// URLs read
// local files (streaming assets).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

enum class WebError {
    None,
    Connection,      // no connection, no answer, the peer closed or reset, a missing local file
    Protocol,        // an HTTP error status (400 and above) or a reply that is not HTTP
    Timeout,         // no complete answer within the timeout
    DataProcessing,  // the answer could not be stored (the target file cannot be written, the body
                     // is larger than the request's cap)
};

const char* ToString(WebError error);

// Header names compare without regard to case.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using WebHeaders = std::map<std::string, std::string, HeaderNameLess>;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // The body goes to a temporary file beside `path`, which replaces `path` when the answer is
    // complete; a failed transfer leaves an existing file as it was.
    static std::shared_ptr<WebRequest> GetToFile(std::string url, std::string path);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }
    // Throws ArgumentException for a name or value with line breaks (they would forge headers).
    void SetRequestHeader(const std::string& name, const std::string& value);
    const WebHeaders& RequestHeaders() const { return requestHeaders_; }
    // Defaults: a peer that never answers must not hold a request (or a queue behind it) for good.
    static constexpr double DefaultConnectTimeout = 10.0;
    static constexpr double DefaultTimeout = 60.0;           // an answer in memory
    static constexpr double DefaultFileTimeout = 600.0;      // a GET into a file
    static constexpr size_t DefaultMaxBodyBytes = 8u << 20;  // an answer in memory
    static constexpr size_t DefaultMaxFileBytes = 256u << 20;

    // Wall-clock seconds for the whole request, redirects included, in every mode (the network
    // does not run on the virtual clock); 0 waits forever.
    void SetTimeout(double seconds);
    double Timeout() const { return timeout_; }
    // Wall-clock seconds to connect to each host; 0 leaves libcurl's own bound.
    void SetConnectTimeout(double seconds);
    double ConnectTimeout() const { return connectTimeout_; }
    // The most body bytes (in memory or in the file) accepted; a longer answer ends the transfer
    // with DataProcessing. 0: no cap.
    void SetMaxBodyBytes(size_t bytes);
    size_t MaxBodyBytes() const { return maxBodyBytes_; }

    // Starts the request; a second Send is an error (InvalidOperationException).
    void Send();
    // Stops a request in flight: it completes at once with a Connection error, "Request aborted".
    void Abort();
    // Aborts when in flight and frees the answer.
    void Dispose();

    bool IsSent() const { return isSent_; }
    bool IsDone() const { return isDone_; }
    bool IsAborted() const { return isAborted_; }
    WebError Error() const { return error_; }
    bool IsNetworkError() const { return error_ == WebError::Connection || error_ == WebError::Timeout; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    // The HTTP status; 0 when no answer came, 200 for a local file that was read.
    long ResponseCode() const { return responseCode_; }
    const WebHeaders& ResponseHeaders() const { return responseHeaders_; }
    // The header's value, or empty.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& Text() const { return body_; }
    std::vector<uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }
    const std::string& OutputPath() const { return outputPath_; }

private:
    WebRequest(std::string method, std::string url);
    friend class WebClient;
    friend struct WebCallbacks;
    struct Transfer;

    std::string method_, url_, outputPath_, postBody_;
    WebHeaders requestHeaders_;
    double timeout_ = DefaultTimeout;
    double connectTimeout_ = DefaultConnectTimeout;
    size_t maxBodyBytes_ = DefaultMaxBodyBytes;
    bool isSent_ = false, isDone_ = false, isAborted_ = false;
    WebError error_ = WebError::None;
    std::string errorMessage_;
    long responseCode_ = 0;
    WebHeaders responseHeaders_;
    std::string body_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine::platform
