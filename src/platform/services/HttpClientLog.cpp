// What the desktop and the browser HTTP clients share: starting a request (or refusing it while
// the client is not running), a request ending in failure, and the log of each request that ended.
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/HttpClient.h"

namespace ph {

std::shared_ptr<const HttpRequest> HttpClient::get(const std::string& url) { return get(url, timeout_); }

std::shared_ptr<const HttpRequest> HttpClient::get(const std::string& url, float timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(url);
    if (running())
        start(request, timeoutSeconds);
    else
        refuse(*request, HttpRequest::Error::Other, "the HTTP client is not running");
    return request;
}

void HttpClient::fail(HttpRequest& r, HttpRequest::Error e, const std::string& text) {
    r.error_ = e;
    r.errorText_ = text;
    r.done_ = true;
}

// A request that ends before it started: failed and logged at once.
void HttpClient::refuse(HttpRequest& r, HttpRequest::Error e, const std::string& text) {
    fail(r, e, text);
    logDone(r);
}

void HttpClient::logDone(const HttpRequest& r) {
    if (!engine_) return;
    // One readable line for whoever reads the console when the network is not there.
    if (r.error() != HttpRequest::Error::None)
        engine_->log().debug("network: " + r.url() + " did not answer (" + HttpRequest::errorName(r.error()) + ": " +
                             r.errorText() + ")");
    engine_->log().write({{"event", "http"},
                          {"url", r.url()},
                          {"status", r.status()},
                          {"error", HttpRequest::errorName(r.error())}});
}

}  // namespace ph
