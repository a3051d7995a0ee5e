#include "engine/platform/web/WebClient.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/web/Transfer.h"

namespace engine::platform {
namespace {

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

void GlobalInit() {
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

WebError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_WRITE_ERROR:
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

WebRequest::Transfer::~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (fileFd >= 0) ::close(fileFd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

// libcurl callbacks, reaching the request through the user pointer.
struct WebCallbacks {
    static size_t Body(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<WebRequest*>(user);
        const size_t n = size * count;
        auto& t = *request.transfer_;
        if (t.fileFd < 0) {
            request.body_.append(data, n);
            return n;
        }
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(t.fileFd, data + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                t.writeFailed = true;
                return 0;  // stops the transfer with a write error
            }
            done += static_cast<size_t>(w);
        }
        return n;
    }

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
            if (!added) it->second += ", " + value;
        }
        return n;
    }
};

WebClient::WebClient() : multi_((GlobalInit(), curl_multi_init())) {
    if (!multi_) throw InvalidOperationException("cannot start the web client");
    hook_ = FrameHooks::Add(FramePhase::AfterMainQueue, 10, [this] { Update(); });
}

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

void WebClient::Start(const std::shared_ptr<WebRequest>& request) {
    auto& r = *request;
    r.transfer_ = std::make_unique<WebRequest::Transfer>();
    auto& t = *r.transfer_;
    t.startSeconds = Clock::Current().RealSeconds();
    t.easy = curl_easy_init();
    if (!t.easy) {
        Complete(r, WebError::Connection, "cannot create the request");
        return;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // a redirect never reaches local files
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebCallbacks::Body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebCallbacks::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    for (const auto& [name, value] : r.requestHeaders_)
        t.headers = curl_slist_append(t.headers, (name + (value.empty() ? ";" : ": " + value)).c_str());
    if (r.method_ == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody_.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody_.size()));
        t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (!r.outputPath_.empty()) {
        t.tempPath = r.outputPath_ + ".download";
        t.fileFd = ::open(t.tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (t.fileFd < 0) {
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

void WebClient::Abort(WebRequest& request) {
    Complete(request, WebError::Connection, "Request aborted");
    std::erase_if(inFlight_, [&](const auto& r) { return r.get() == &request; });
}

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
        const WebError kind = t.writeFailed ? WebError::DataProcessing : Classify(result);
        Complete(r, kind, t.writeFailed ? "cannot write '" + r.outputPath_ + "'" : detail);
        return;
    }
    if (IsFileUrl(r.url_)) r.responseCode_ = 200;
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
    const double now = Clock::Current().RealSeconds();
    for (auto& r : inFlight_)
        if (!r->isDone_ && r->timeout_ > 0 && now - r->transfer_->startSeconds >= r->timeout_)
            Complete(*r, WebError::Timeout, "Request timeout");
    std::erase_if(inFlight_, [](const auto& r) { return r->isDone_; });
}

bool WebClient::WaitFor(const std::shared_ptr<WebRequest>& request, double seconds) {
    if (!request || !request->isSent_) throw InvalidOperationException("The request was not sent.");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Update();
        if (request->isDone_) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 20)), nullptr);
    }
}

}  // namespace engine::platform
