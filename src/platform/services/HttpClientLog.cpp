// What the desktop and the browser HTTP clients share: a request ending in failure, and the log
// of each request that ended.
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/HttpClient.h"

namespace ph {

void HttpClient::fail(HttpRequest& r, HttpRequest::Error e, const std::string& text) {
    r.error_ = e;
    r.errorText_ = text;
    r.done_ = true;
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
