/*
 * Maps each error kind to the fixed name the event log uses.
 */
#include "platform/services/HttpRequest.h"

namespace ph {

const char* HttpRequest::errorName(Error e) noexcept {
    switch (e) {
        case Error::None: return "none";
        case Error::InvalidUrl: return "invalid-url";
        case Error::Resolve: return "resolve";
        case Error::Connect: return "connect";
        case Error::Timeout: return "timeout";
        case Error::Status: return "status";
        case Error::Other: return "other";
    }
    // Reached only by a value outside the enum, since the switch has no default.
    return "other";
}

}  // namespace ph
