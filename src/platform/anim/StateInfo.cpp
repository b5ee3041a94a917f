/*
 * Answers name queries from the state definition a snapshot points at, with a static empty string
 * standing in when the snapshot holds no state.
 */
#include "platform/anim/StateInfo.h"

namespace ph {

const std::string& StateInfo::name() const noexcept {
    static const std::string none;
    return state_ ? state_->name : none;
}

const std::string& StateInfo::fullPath() const noexcept {
    static const std::string none;
    return state_ ? state_->fullPath : none;
}

bool StateInfo::isName(std::string_view nameOrPath) const noexcept {
    return state_ && (state_->name == nameOrPath || state_->fullPath == nameOrPath);
}

}  // namespace ph
