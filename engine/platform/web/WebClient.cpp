/*
 * Drives HTTP and file transfers through one libcurl multi handle without blocking the frame.
 * Start configures an easy handle and adds it; Update then lets libcurl move bytes, which arrive
 * in the body and header callbacks, and hands each ended transfer to Finish. Finish either
 * restarts the same handle for a redirect or ends the request through Complete, which releases the
 * transfer and marks the request done. `inFlight_` keeps requests alive while libcurl holds raw
 * pointers to them, and entries leave it only after they are done.
 */
#include "engine/platform/web/WebClient.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/web/Transfer.h"

namespace engine::platform {
namespace {

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

void GlobalInit() {
    // curl_global_init must precede other libcurl use, so the constructor calls this before
    // curl_multi_init.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsFileUrl(const std::string& url) {
    return url.size() >= 7 && strncasecmp(url.c_str(), "file://", 7) == 0;
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

bool IsWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool IsRedirectStatus(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

constexpr int kMaxRedirects = 10;

// Scheme, host and port (the scheme's default when absent), lower case; empty when unparsable.
std::string OriginOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string origin;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

bool SameOrigin(const std::string& a, const std::string& b) {
    const std::string origin = OriginOf(a);
    // Two unparsable URLs both give an empty origin, and that must not count as a match.
    return !origin.empty() && origin == OriginOf(b);
}

// Only sees what Finish has not already explained: size limit, failed file write and partial file
// are sorted out there first.
WebError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            return WebError::DataProcessing;
        case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9-style (non-HTTP) reply, or a scheme we refuse
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return WebError::Protocol;
        default:
            return WebError::Connection;  // could not connect, no or partial answer, reset, TLS failure
    }
}

}  // namespace

// The easy handle goes before the header list because it still points to that list. `tempPath` is
// non-empty only while the download is unfinished, so a file already renamed into place is not
// touched.
WebRequest::Transfer::~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (fileFd >= 0) ::close(fileFd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

// libcurl callbacks, reaching the request through the user pointer.
struct WebCallbacks {
    // Returning anything other than `n` makes libcurl end the transfer with CURLE_WRITE_ERROR; the
    // flags set before that tell Finish which cause it was.
    static size_t Body(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        const size_t n = size * count;
        auto& t = *request.transfer_;
        const size_t cap = request.maxBodyBytes_;
        // `received` never exceeds a non-zero cap, so the subtraction cannot wrap. With a cap of
        // 100 and 90 received, a block of 20 is refused because 20 > 10, and none of it is stored.
        if (cap > 0 && n > cap - t.received) {
            t.bodyTooLarge = true;
            return 0;  // stops the transfer with a write error
        }
        t.received += n;
        if (t.fileFd < 0) {
            request.body_.append(data, n);
            return n;
        }
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(t.fileFd, data + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                t.writeFailed = true;
                t.writeErrno = w < 0 ? errno : ENOSPC;
                return 0;
            }
            done += static_cast<size_t>(w);
        }
        return n;
    }

    // Called by libcurl once per header line, line ending included, which Trim removes. Lines
    // without a colon, such as the blank one closing the headers, are ignored.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        const size_t n = size * count;
        const std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            request.responseHeaders_.clear();  // a new response (after a redirect or a 100)
        } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
            const std::string name = Trim(line.substr(0, colon));
            const std::string value = Trim(line.substr(colon + 1));
            auto [it, added] = request.responseHeaders_.emplace(name, value);
            // A repeated header is joined to the earlier value: "a" followed by "b" is stored as
            // "a, b".
            if (!added) it->second += ", " + value;
        }
        return n;
    }
};

WebClient::WebClient() : multi_((GlobalInit(), curl_multi_init())) {
    if (!multi_) throw InvalidOperationException("cannot start the web client");
    hook_ = FrameHooks::Add(FramePhase::AfterMainQueue, 10, [this] { Update(); });
}

// The hook goes first so that no frame can call Update on a client being torn down. Completing
// each request detaches its easy handle, which has to happen before the multi handle is cleaned
// up.
WebClient::~WebClient() {
    FrameHooks::Remove(hook_);
    auto inFlight = std::move(inFlight_);
    for (auto& request : inFlight) {
        request->isAborted_ = true;
        Complete(*request, WebError::Connection, "Request aborted");
    }
    curl_multi_cleanup(Multi(multi_));
}

WebClient& WebClient::Current() {
    return Systems::Get<WebClient>();
}

// A failure here completes the request on the spot, and it never enters `inFlight_`. Complete
// destroys the transfer, so `t` and `e` are dead after it and each failing branch returns at once.
void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    auto& r = *request;
    r.transfer_ = std::make_unique<WebRequest::Transfer>();
    auto& t = *r.transfer_;
    t.started = std::chrono::steady_clock::now();
    t.easy = curl_easy_init();
    if (!t.easy) {
        Complete(r, WebError::Connection, "cannot create the request");
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    // Lets Update find the request again from the easy handle in a completion message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Redirects are followed here, not by libcurl, which would carry the request's own headers
    // (API keys, say) to whatever host the redirect names.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Rounding up keeps a tiny timeout from becoming 0, which libcurl reads as its default: 0.0004
    // s gives 1 ms. Without a positive value the option is left unset.
    if (r.connectTimeout_ > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(r.connectTimeout_ * 1000.0)));
    // Refuses at once an answer whose announced length is over the cap; the body callback counts
    // the rest.
    if (r.maxBodyBytes_ > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes_));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebCallbacks::Body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebCallbacks::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    if (r.method_ == "POST") {
        t.posting = true;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer, so `postBody_` must stay unchanged until the request
        // is done, also because a 307 or 308 sends it again.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody_.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody_.size()));
    }
    SetHeaders(r);
    if (!r.outputPath_.empty()) {
        // The download goes to a neighbour of the output path, in the same directory, so Finish
        // can put it in place with a rename.
        t.tempPath = r.outputPath_ + ".download";
        t.fileFd = ::open(t.tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (t.fileFd < 0) {
            // Nothing was opened, so the path is cleared to keep the transfer's destructor from
            // unlinking it.
            t.tempPath.clear();
            Complete(r, WebError::DataProcessing, "cannot write '" + r.outputPath_ + "': " + std::strerror(errno));
            return;
        }
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        Complete(r, WebError::Connection, "cannot start the request");
        return;
    }
    inFlight_.push_back(request);
}

// Rebuilds the list from scratch for each hop, from the current `posting` and `sameOrigin`, so
// both must be updated before the call.
void WebClient::SetHeaders(WebRequest& r) {
    auto& t = *r.transfer_;
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    for (const auto& [name, value] : r.requestHeaders_) {
        // Another origin gets none of the request's own headers; the body's type goes with the
        // body, and away when a redirect dropped it.
        const bool bodyType = strcasecmp(name.c_str(), "Content-Type") == 0 && r.method_ == "POST";
        if (bodyType ? !t.posting : !t.sameOrigin) continue;
        // For libcurl "Name;" sends a header with an empty value, while "Name:" would suppress it.
        t.headers = curl_slist_append(t.headers, (name + (value.empty() ? ";" : ": " + value)).c_str());
    }
    if (t.posting) t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
}

// True means the redirect was dealt with, either restarted or completed with an error, and Finish
// must not touch the transfer again. On false the 3xx itself becomes the final answer.
bool WebClient::FollowRedirect(WebRequest& r) {
    auto& t = *r.transfer_;
    char* location = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) return false;
    // Copied because the string belongs to the easy handle, which is changed or destroyed below.
    const std::string next = location;
    r.body_.clear();        // the redirect's own body is not the answer
    if (!IsWebUrl(next)) {  // a redirect never reaches local files
        Complete(r, WebError::Protocol, "a redirect to '" + next + "' is refused");
        return true;
    }
    // The count is raised before the test, so the tenth redirect is followed and the eleventh is
    // refused.
    if (++t.redirects > kMaxRedirects) {
        Complete(r, WebError::Protocol, "more than " + std::to_string(kMaxRedirects) + " redirects");
        return true;
    }
    CURL* e = t.easy;
    // The finished handle must leave the multi handle and be added again to run another transfer.
    curl_multi_remove_handle(Multi(multi_), e);
    // 303, and 301/302 after a POST, continue as a GET (as browsers do); 307 and 308 repeat the POST.
    if (t.posting && r.responseCode_ != 307 && r.responseCode_ != 308) {
        t.posting = false;
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Compared with the request's own URL, not the previous hop, so a chain that returns to the
    // first origin gets the request's headers again.
    t.sameOrigin = SameOrigin(r.url_, next);
    curl_easy_setopt(e, CURLOPT_URL, next.c_str());
    SetHeaders(r);
    r.responseHeaders_.clear();
    // The size cap applies to each answer separately, so the redirect's own bytes do not count
    // against the next one.
    t.received = 0;
    // Both calls are needed: truncating alone would leave the write position past the end, and the
    // next answer would start after a hole.
    if (t.fileFd >= 0 && (::lseek(t.fileFd, 0, SEEK_SET) != 0 || ::ftruncate(t.fileFd, 0) != 0)) {
        Complete(r, WebError::DataProcessing, "cannot write '" + r.outputPath_ + "': " + std::strerror(errno));
        return true;
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK)
        Complete(r, WebError::Connection, "cannot follow the redirect");
    return true;
}

void WebClient::Abort(WebRequest& request) {
    Complete(request, WebError::Connection, "Request aborted");
    std::erase_if(inFlight_, [&](const auto& r) { return r.get() == &request; });
}

// The single place where a request ends; a second call does nothing, so the first outcome stands.
// The easy handle must leave the multi handle before the reset destroys it. References into the
// transfer are invalid afterwards.
void WebClient::Complete(WebRequest& r, WebError error, std::string message) {
    if (r.isDone_) return;
    if (r.transfer_ && r.transfer_->easy) curl_multi_remove_handle(Multi(multi_), r.transfer_->easy);
    r.transfer_.reset();  // also removes an unfinished temporary file
    r.error_ = error;
    r.errorMessage_ = std::move(message);
    r.isDone_ = true;
}

void WebClient::Finish(WebRequest& r, int curlCode) {
    auto& t = *r.transfer_;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode_ = code;
    const auto result = static_cast<CURLcode>(curlCode);
    if (result != CURLE_OK) {
        const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
        // The cap and a failed file write both stop the body callback and can arrive as the same
        // write error, so the flags are tested before the curl code is classified.
        if (t.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED)
            Complete(r, WebError::DataProcessing,
                     "the answer is larger than the request's limit of " + std::to_string(r.maxBodyBytes_) + " bytes");
        else if (t.writeFailed)
            Complete(r, WebError::DataProcessing,
                     "cannot write '" + r.outputPath_ + "': " + std::strerror(t.writeErrno));
        else if (result == CURLE_PARTIAL_FILE)
            Complete(r, WebError::Connection, "the transfer ended early: " + detail);
        else
            Complete(r, Classify(result), detail);
        return;
    }
    // A file transfer has no HTTP status and reports 0, so success is given as 200.
    if (IsFileUrl(r.url_)) {
        r.responseCode_ = 200;
    } else if (IsRedirectStatus(code) && FollowRedirect(r)) {
        return;
    }
    // The data is flushed and closed before the rename, so the output path receives the file only
    // once it is fully written. Clearing `tempPath` afterwards tells the destructor there is
    // nothing left to remove.
    if (t.fileFd >= 0) {
        const bool closed = ::fsync(t.fileFd) == 0 && ::close(t.fileFd) == 0;
        t.fileFd = -1;
        if (!closed || ::rename(t.tempPath.c_str(), r.outputPath_.c_str()) != 0) {
            Complete(r, WebError::DataProcessing, "cannot write '" + r.outputPath_ + "': " + std::strerror(errno));
            return;
        }
        t.tempPath.clear();
    }
    if (r.responseCode_ >= 400)
        Complete(r, WebError::Protocol, "HTTP/1.1 " + std::to_string(r.responseCode_));
    else
        Complete(r, WebError::None, {});
}

// Finished requests are only marked during the loops and erased at the end, so `inFlight_` is not
// erased from while it is walked, and the raw pointers from libcurl stay valid.
void WebClient::Update() {
    if (inFlight_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        if (r && !r->isDone_) Finish(*r, msg->data.result);
    }
    // `started` is set once in Start and not on redirects, so the timeout covers the whole chain:
    // with 10 s, a hop ending at 8 s leaves 2 s for the rest. Zero or less means no limit.
    const auto now = std::chrono::steady_clock::now();
    for (auto& r : inFlight_)
        if (!r->isDone_ && r->timeout_ > 0 &&
            std::chrono::duration<double>(now - r->transfer_->started).count() >= r->timeout_)
            Complete(*r, WebError::Timeout, "Request timeout");
    std::erase_if(inFlight_, [](const auto& r) { return r->isDone_; });
}

// Updates before looking at the clock, so even `seconds` of 0 advances the transfers once. Other
// requests progress too while this one is awaited.
bool WebClient::WaitFor(const std::shared_ptr<WebRequest>& request, double seconds) {
    if (!request || !request->isSent_) throw InvalidOperationException("The request was not sent.");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Update();
        if (request->isDone_) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Sleeps until a socket is active, for at most 20 ms, so Update also checks timeouts
        // regularly; with 5 ms left it sleeps at most 5.
        curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 20)), nullptr);
    }
}

}  // namespace engine::platform
