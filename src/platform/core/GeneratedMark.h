#pragma once
#include <string>

#include "platform/core/Value.h"

namespace ph {

/// The top-level key a content generator writes into each file it makes, naming the script.
inline constexpr const char* kGeneratedMarkKey = "generated";

/// Takes a content file's "generated" mark off its top level: the mark tells people which script to
/// change and means nothing to the game. False, with `error` naming `file`, when the mark is not a string.
bool takeGeneratedMark(Value& content, const std::string& file, std::string& error);

}  // namespace ph
