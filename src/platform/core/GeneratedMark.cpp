/*
 * Removes a string mark from the top level of parsed content; content without one passes
 * unchanged, and a mark of another type stays and fails with a message.
 */
#include "platform/core/GeneratedMark.h"

#include "platform/core/Json.h"

namespace ph {

bool takeGeneratedMark(Value& content, const std::string& file, std::string& error) {
    if (!content.is_object()) return true;
    auto mark = content.find(kGeneratedMarkKey);
    if (mark == content.end()) return true;
    if (!mark->is_string()) {
        error = file + ": \"generated\" names the script that writes the file (a string)";
        return false;
    }
    content.erase(mark);
    return true;
}

}  // namespace ph
