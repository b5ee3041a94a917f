#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/Deployment.h"

namespace ph {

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
    startTried_ = false;
    startError_.clear();
    return true;
}

bool HttpClient::startLibcurl() {
    // libcurl and its TLS libraries start with the first request: a run that fetches nothing
    // (no ads, no review prompt) never loads them.
    if (multi_ || startTried_) return multi_ != nullptr;
    startTried_ = true;
    const char* why = "";
    curl_ = CurlLibrary::open(&why);
    if (!curl_) {
        startError_ = why;
        return false;
    }
    if (curl_->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        startError_ = "libcurl did not start";
        return false;
    }
    curlReady_ = true;
    multi_ = curl_->multiInit();
    if (!multi_) startError_ = "libcurl could not make its transfer list";
    return multi_ != nullptr;
}

void HttpClient::shutdown() {
    for (auto& t : transfers_) {
        curl_->multiRemoveHandle(multi_, t->easy);
        curl_->easyCleanup(t->easy);
        fail(*t->request, HttpRequest::Error::Other, "the HTTP client shut down");
    }
    transfers_.clear();
    if (multi_) curl_->multiCleanup(multi_);
    multi_ = nullptr;
    if (curlReady_) curl_->globalCleanup();
    curlReady_ = false;
    startTried_ = true;  // no request starts it again until the next init
}

// Until libcurl failed to start: it starts with the first request.
bool HttpClient::running() const noexcept { return multi_ || (engine_ && !startTried_); }

void HttpClient::start(const std::shared_ptr<HttpRequest>& request, float timeoutSeconds) {
    if (!startLibcurl()) {
        refuse(*request, HttpRequest::Error::Other, "the HTTP client is not running: " + startError_);
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_->easyInit();
    if (!t->easy) {
        refuse(*request, HttpRequest::Error::Other, "libcurl could not make a request");
        return;
    }
    CURL* e = t->easy;
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
    curl_->easySetopt(e, CURLOPT_URL, request->url().c_str());
    // Only the web: a configured address can never read files or talk other protocols.
    curl_->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easySetopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_->easySetopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_->easySetopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for name look-ups
    curl_->easySetopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_->easySetopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_->easySetopt(e, CURLOPT_WRITEDATA, request.get());
    curl_->easySetopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_->easySetopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_->multiAddHandle(multi_, e) != CURLM_OK) {
        curl_->easyCleanup(e);
        refuse(*request, HttpRequest::Error::Other, "libcurl refused the request");
        return;
    }
    transfers_.push_back(std::move(t));
}

void HttpClient::pollEvents() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_->multiPerform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multiInfoRead(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        const CURLcode code = msg->data.result;  // read before the handle goes
        if (!t) continue;
        complete(*t, code);
        curl_->multiRemoveHandle(multi_, t->easy);
        curl_->easyCleanup(t->easy);
        std::erase_if(transfers_, [t](const std::unique_ptr<Transfer>& x) { return x.get() == t; });
    }
}

void HttpClient::complete(Transfer& t, int curlCode) {
    HttpRequest& r = *t.request;
    long status = 0;
    curl_->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status_ = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK && status >= 400) {
        fail(r, HttpRequest::Error::Status, "HTTP status " + std::to_string(status));
    } else if (r.overflow_) {
        fail(r, HttpRequest::Error::Other, "the answer is larger than " + std::to_string(kMaxBody) + " bytes");
    } else if (code != CURLE_OK) {
        const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_->easyStrerror(code);
        fail(r, errorKind(code), detail);
    }
    r.done_ = true;
    logDone(r);
}

}  // namespace ph
