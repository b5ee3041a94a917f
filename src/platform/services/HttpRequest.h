#pragma once
#include <string>

namespace ph {

/// One HTTP GET of the HttpClient. It completes in a later frame: done() turns true, with either
/// no error and the status and body of the answer, or the kind of failure.
class HttpRequest {
public:
    /// Why a request failed.
    enum class Error {
        None,
        InvalidUrl,  ///< malformed, or not an http or https address
        Resolve,     ///< the host name is unknown
        Connect,     ///< nothing answered at the address (refused, unreachable)
        Timeout,     ///< no complete answer within the time-out
        Status,      ///< the server answered with an error status (400 and above)
        Other,       ///< anything else (broken connection, answer too large, shut down ...)
    };

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    [[nodiscard]] const std::string& url() const noexcept { return url_; }
    /// True once the request has completed, well or not.
    [[nodiscard]] bool done() const noexcept { return done_; }
    /// Done with an error of any kind.
    [[nodiscard]] bool failed() const noexcept { return done_ && error_ != Error::None; }
    [[nodiscard]] Error error() const noexcept { return error_; }
    /// The HTTP status of the answer (0 when none came).
    [[nodiscard]] int status() const noexcept { return status_; }
    /// The answer's body (at most HttpClient::kMaxBody bytes).
    [[nodiscard]] const std::string& body() const noexcept { return body_; }
    /// A line saying what went wrong, for logs ("" without error).
    [[nodiscard]] const std::string& errorText() const noexcept { return errorText_; }

    /// The error kind's name in the event log ("none", "connect", "timeout" ...).
    [[nodiscard]] static const char* errorName(Error e) noexcept;

private:
    friend class HttpClient;
    std::string url_;
    std::string body_;
    std::string errorText_;
    Error error_ = Error::None;
    int status_ = 0;
    bool done_ = false;
    bool overflow_ = false;
};

}  // namespace ph
