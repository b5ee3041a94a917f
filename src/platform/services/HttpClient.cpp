/*
 * Runs HTTP GETs on one curl multi handle without blocking the frame. Each request gets an easy
 * handle wrapped in a Transfer; pollEvents moves all of them forward, body bytes land in the
 * HttpRequest through appendBody, and complete writes the outcome that the caller sees through its
 * shared pointer. init has to succeed before a request can start, and shutdown fails whatever is
 * still running before libcurl is torn down.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/Deployment.h"

namespace ph {

// Lives on the heap behind a unique_ptr because libcurl keeps raw pointers to it and to
// errorBuffer: its address must not change when transfers_ grows. The shared request keeps the
// body's target alive even if the caller drops its own pointer.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

HttpRequest::Error errorKind(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpRequest::Error::InvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpRequest::Error::Resolve;
        case CURLE_COULDNT_CONNECT: return HttpRequest::Error::Connect;
        case CURLE_OPERATION_TIMEDOUT: return HttpRequest::Error::Timeout;
        default: return HttpRequest::Error::Other;
    }
}

// Loopback addresses never go through a proxy (the headless probe must stay on this machine);
// the user's own no_proxy list still applies.
const std::string& noProxyList() {
    static const std::string list = [] {
        std::string l = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"})
            if (const char* v = std::getenv(name); v && *v) return l + "," + v;
        return l;
    }();
    return list;
}

}  // namespace

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() { shutdown(); }

size_t HttpClient::appendBody(char* data, size_t size, size_t count, void* request) {
    auto* r = static_cast<HttpRequest*>(request);
    const size_t n = size * count;
    // A chunk that would pass the limit is dropped whole: with 1,048,000 bytes held, 1,000 more
    // exceed 1,048,576 and end the transfer, while a body of exactly 1,048,576 bytes still fits.
    if (r->body_.size() + n > kMaxBody) {
        r->overflow_ = true;
        return 0;  // libcurl stops with a write error
    }
    r->body_.append(data, n);
    return n;
}

bool HttpClient::init(Engine& engine) {
    engine_ = &engine;
    timeout_ = Deployment::config().httpTimeoutSeconds;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    // Set before the multi handle is made, so shutdown still undoes the global set-up when
    // curl_multi_init fails.
    curlReady_ = true;
    multi_ = curl_multi_init();
    return multi_ != nullptr;
}

void HttpClient::shutdown() {
    // Easy handles must leave the multi handle before either is cleaned up. These requests end as
    // failed but are not logged.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        fail(*t->request, HttpRequest::Error::Other, "the HTTP client shut down");
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
    if (curlReady_) curl_global_cleanup();
    curlReady_ = false;
}

bool HttpClient::running() const noexcept { return multi_ != nullptr; }

void HttpClient::start(const std::shared_ptr<HttpRequest>& request, float timeoutSeconds) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!t->easy) {
        refuse(*request, HttpRequest::Error::Other, "libcurl could not make a request");
        return;
    }
    CURL* e = t->easy;
    // libcurl reads 0 as no time-out at all, so 0.0004 s, which truncates to 0 ms, becomes 1 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    // Only the web: a configured address can never read files or talk other protocols.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for name look-ups
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets pollEvents find the Transfer again from the bare easy handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        refuse(*request, HttpRequest::Error::Other, "libcurl refused the request");
        return;
    }
    transfers_.push_back(std::move(t));
}

void HttpClient::pollEvents() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        const CURLcode code = msg->data.result;  // read before the handle goes
        if (!t) continue;
        // Needs the easy handle and the error buffer intact, so it comes before the clean-up;
        // erasing the Transfer comes last because t points into it.
        complete(*t, code);
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        std::erase_if(transfers_, [t](const std::unique_ptr<Transfer>& x) { return x.get() == t; });
    }
}

void HttpClient::complete(Transfer& t, int curlCode) {
    HttpRequest& r = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK && status >= 400) {
        // libcurl reports a 404 as CURLE_OK, so the status is what makes it a failure.
        fail(r, HttpRequest::Error::Status, "HTTP status " + std::to_string(status));
    } else if (r.overflow_) {
        fail(r, HttpRequest::Error::Other, "the answer is larger than " + std::to_string(kMaxBody) + " bytes");
    } else if (code != CURLE_OK) {
        // The buffer holds the more specific message but may be empty, in which case the generic
        // text for the code is used.
        const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        fail(r, errorKind(code), detail);
    }
    r.done_ = true;
    logDone(r);
}

}  // namespace ph
