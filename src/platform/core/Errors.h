#pragma once
#include <stdexcept>
#include <string>

namespace ph {

/// Thrown when code uses an empty handle: the object or component is gone or was never set.
class MissingObjectError : public std::runtime_error {
public:
    explicit MissingObjectError(const std::string& what) : std::runtime_error(what) {}
};

/// Thrown for content that cannot be loaded; the text names the file, object path and field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ph
