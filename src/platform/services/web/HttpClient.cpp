// The browser's HttpClient: the same requests through the page's fetch (emscripten's fetch
// library). The browser follows redirects and keeps to its own rules for other sites; what a
// failed request says is less than libcurl's: a request that gets no answer at all (a name that
// does not resolve, a refused connection, a site the page may not read) ends with status 0, and
// all of those count as Error::Connect.
#include "platform/services/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/services/Deployment.h"

namespace ph {

struct HttpClient::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    std::shared_ptr<HttpRequest> request;
    double deadline = 0.0;  // unscaled seconds
    bool finished = false;
};

namespace {

bool webAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Called by the page between frames; the frame's poll does the rest.
void markFinished(emscripten_fetch_t* fetch) { *static_cast<bool*>(fetch->userData) = true; }

}  // namespace

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() { shutdown(); }

size_t HttpClient::appendBody(char*, size_t, size_t, void*) { return 0; }

bool HttpClient::init(Engine& engine) {
    engine_ = &engine;
    timeout_ = Deployment::config().httpTimeoutSeconds;
    curlReady_ = true;  // the browser's fetch is always there
    return true;
}

void HttpClient::shutdown() {
    for (auto& t : transfers_) {
        if (t->fetch) emscripten_fetch_close(t->fetch);
        fail(*t->request, HttpRequest::Error::Other, "the HTTP client shut down");
    }
    transfers_.clear();
    curlReady_ = false;
}

bool HttpClient::running() const noexcept { return curlReady_; }

void HttpClient::start(const std::shared_ptr<HttpRequest>& request, float timeoutSeconds) {
    // Only the web: a configured address can never read the page's own files or other schemes.
    if (!webAddress(request->url())) {
        refuse(*request, HttpRequest::Error::InvalidUrl, "only http and https addresses are fetched");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    const float seconds = std::max(0.001f, timeoutSeconds);
    t->deadline = Time::unscaledTime() + seconds;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0f);
    attr.onsuccess = markFinished;
    attr.onerror = markFinished;
    attr.userData = &t->finished;
    t->fetch = emscripten_fetch(&attr, request->url().c_str());
    if (!t->fetch) {
        refuse(*request, HttpRequest::Error::Other, "the browser refused the request");
        return;
    }
    transfers_.push_back(std::move(t));
}

void HttpClient::pollEvents() {
    if (transfers_.empty()) return;
    const double now = Time::unscaledTime();
    for (auto& t : transfers_) {
        if (!t->finished && now < t->deadline) continue;
        complete(*t, t->finished ? 1 : 0);
        emscripten_fetch_close(t->fetch);
        t->fetch = nullptr;
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->fetch == nullptr; });
}

// `answered` is 0 when the time-out came first.
void HttpClient::complete(Transfer& t, int answered) {
    HttpRequest& r = *t.request;
    const emscripten_fetch_t* f = t.fetch;
    r.status_ = answered ? static_cast<int>(f->status) : 0;
    if (!answered) {
        fail(r, HttpRequest::Error::Timeout, "no answer within the time-out");
    } else if (r.status_ == 0) {
        fail(r, HttpRequest::Error::Connect, f->statusText[0] ? f->statusText : "no answer");
    } else if (r.status_ >= 400) {
        fail(r, HttpRequest::Error::Status, "HTTP status " + std::to_string(r.status_));
    } else if (f->numBytes > kMaxBody) {
        fail(r, HttpRequest::Error::Other, "the answer is larger than " + std::to_string(kMaxBody) + " bytes");
    } else {
        r.body_.assign(f->data, static_cast<size_t>(f->numBytes));
    }
    r.done_ = true;
    logDone(r);
}

}  // namespace ph
