#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/services/HttpRequest.h"

namespace ph {

/// HTTP GET through libcurl's multi interface, advanced once a frame (step 2) on the main thread;
/// nothing blocks and no thread of ours runs. Only http and https addresses are fetched (also
/// across redirects); an answer with status 400 or above counts as an error; the time-out
/// (wall-clock seconds, the deployment's httpTimeoutSeconds unless given) covers the whole
/// request. Each completed request is logged as {"event":"http","url","status","error"}.
/// No user agent, cookies or other identifiers are sent.
class HttpClient : public Service {
public:
    /// Bodies are cut off (and the request fails) beyond this many bytes.
    static constexpr size_t kMaxBody = 1u << 20;

    HttpClient();
    ~HttpClient() override;

    [[nodiscard]] const char* name() const override { return "http"; }
    bool init(Engine& engine) override;
    /// Ends every request still running with Error::Other.
    void shutdown() override;
    void pollEvents() override;

    /// Starts a GET; the request completes in a later frame.
    std::shared_ptr<const HttpRequest> get(const std::string& url);
    /// Starts a GET with its own time-out in seconds.
    std::shared_ptr<const HttpRequest> get(const std::string& url, float timeoutSeconds);
    /// Requests still running.
    [[nodiscard]] size_t inFlight() const noexcept { return transfers_.size(); }

private:
    struct Transfer;
    // Each build's own: whether requests can start, and handing one to libcurl or the browser
    // (refusing it when that fails).
    [[nodiscard]] bool running() const noexcept;
    void start(const std::shared_ptr<HttpRequest>& request, float timeoutSeconds);
    void complete(Transfer& t, int curlCode);
    void fail(HttpRequest& r, HttpRequest::Error e, const std::string& text);
    void refuse(HttpRequest& r, HttpRequest::Error e, const std::string& text);
    void logDone(const HttpRequest& r);
    static size_t appendBody(char* data, size_t size, size_t count, void* request);

    Engine* engine_ = nullptr;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    float timeout_ = 10.0f;
    bool curlReady_ = false;
};

}  // namespace ph
