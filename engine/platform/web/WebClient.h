#pragma once
// Runs the web requests of a run: a per-run engine system over one libcurl multi handle. Its
// frame hook (phase AfterMainQueue) advances every request without blocking and completes the
// finished ones; WaitFor lets the main thread block on one request, bounded in real time.
// Destroying it (Systems::Reset) aborts what is still in flight.
#include <memory>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/platform/web/WebRequest.h"

namespace engine::platform {

class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The run's client (created on first use).
    static WebClient& Current();

    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);
    // Advances every request once, without blocking.
    void Update();
    // Drives the requests until `request` is done or `seconds` of real time have passed;
    // true when it is done.
    bool WaitFor(const std::shared_ptr<WebRequest>& request, double seconds);
    size_t InFlightCount() const { return inFlight_.size(); }

private:
    void Finish(WebRequest& request, int curlCode);
    // The request's headers for its current hop.
    void SetHeaders(WebRequest& request);
    // For a 3xx with a Location: restarts the transfer there (or completes it with the reason it
    // cannot); false when the answer names no place to go.
    bool FollowRedirect(WebRequest& request);
    void Complete(WebRequest& request, WebError error, std::string message);
    void* multi_;
    std::vector<std::shared_ptr<WebRequest>> inFlight_;
    HookId hook_;
};

}  // namespace engine::platform
