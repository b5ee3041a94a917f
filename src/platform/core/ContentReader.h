#pragma once
// Strict reading of content (scene files, atlas and sound recipes, clips, deployment files):
// where each value sits, typed getters, objects with the keys they allow, and the errors found,
// collected as lines "file: object path: field: message".
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace ph {

/// Where in the content a value sits: the file, then the object path, the field and deeper
/// parts ("layer 2", "\"filter\""). An error line is the parts and the message joined by ": ".
class ContentPlace {
public:
    ContentPlace() = default;
    /// The top of a file (an empty name: a value with no file, such as a recipe built in code).
    explicit ContentPlace(std::string file);

    /// One part deeper; an empty part leaves the place as it is.
    [[nodiscard]] ContentPlace operator/(std::string_view part) const;
    /// The parts joined by ": " (empty at the top of a value with no file).
    [[nodiscard]] std::string text() const;
    /// The error line for `message` at this place.
    [[nodiscard]] std::string line(std::string_view message) const;

private:
    std::vector<std::string> parts_;
};

/// The content errors found, one line each, in the order found.
class ContentErrors {
public:
    /// Records `message` at `where`.
    void add(const ContentPlace& where, std::string_view message);
    /// Records a line that already says where it is (an error passed on from elsewhere).
    void addLine(std::string line);
    [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }
    /// The lines joined by newlines (one error text that holds them all).
    [[nodiscard]] std::string text() const;
    [[nodiscard]] size_t size() const noexcept { return lines_.size(); }
    [[nodiscard]] bool empty() const noexcept { return lines_.empty(); }
    void clear() noexcept { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

/// One value at its place. Each getter either fills `out` and returns true, or records one error
/// (leaving `out` as it was) and returns false. Reading never throws.
class ContentReader {
public:
    ContentReader(const Value& value, ContentPlace where, ContentErrors& errors);

    [[nodiscard]] const Value& value() const noexcept { return *value_; }
    [[nodiscard]] const ContentPlace& where() const noexcept { return where_; }
    [[nodiscard]] ContentErrors& errors() const noexcept { return *errors_; }
    /// Records `message` at this value's place.
    void error(std::string_view message) const;
    /// The same value at a deeper place.
    [[nodiscard]] ContentReader at(std::string_view part) const;

    [[nodiscard]] bool isNull() const;
    [[nodiscard]] bool isBoolean() const;
    [[nodiscard]] bool isNumber() const;
    [[nodiscard]] bool isString() const;
    [[nodiscard]] bool isList() const;
    [[nodiscard]] bool isObject() const;
    /// The elements of a list (0 for anything else).
    [[nodiscard]] size_t size() const;
    /// Element `i` of a list, at this place (or one part deeper).
    [[nodiscard]] ContentReader element(size_t i, std::string_view part = {}) const;

    /// true or false ("expected true or false").
    bool read(bool& out) const;
    /// A string ("expected a string").
    bool read(std::string& out) const;
    /// A number the type can hold; whole for an integer type.
    template <class T>
    bool read(T& out) const;
    /// One of `options` ("expected one of "a", "b"").
    bool choice(std::string& out, std::initializer_list<std::string_view> options) const;
    /// A list of `minCount` to `maxCount` numbers, each a float.
    bool floats(float* out, size_t minCount, size_t maxCount) const;

private:
    const Value* value_;
    ContentPlace where_;
    ContentErrors* errors_;
};

/// A JSON object read strictly: a value that is no object is one error, every key but the ones
/// allowed is one error ("unknown key "sparkle""), and each getter reads an allowed key if it is
/// there. Getters of a key report at the object's place, the key leading the message
/// (""inset" is a number"); an absent key leaves `out` as it was and counts as read.
class ObjectReader {
public:
    /// `notAnObject` is the error for a value of another kind; `unknownKey` the error for a key
    /// not allowed, its % standing for the key ("unknown object key "%"").
    ObjectReader(const ContentReader& value, std::initializer_list<std::string_view> keys,
                 std::string_view notAnObject = "expected an object", std::string_view unknownKey = kUnknownKey);
    /// The same with the keys in a table.
    ObjectReader(const ContentReader& value, std::span<const std::string_view> keys,
                 std::string_view notAnObject = "expected an object", std::string_view unknownKey = kUnknownKey);
    /// A reader of an object whose keys are checked elsewhere (every key allowed).
    [[nodiscard]] static ObjectReader anyKeys(const ContentReader& value);

    static constexpr std::string_view kUnknownKey = "unknown key \"%\"";

    /// Whether the value is an object (when not, every getter reads nothing).
    [[nodiscard]] bool valid() const noexcept { return valid_; }
    [[nodiscard]] const ContentReader& reader() const noexcept { return value_; }
    [[nodiscard]] const ContentPlace& where() const noexcept { return value_.where(); }
    void error(std::string_view message) const { value_.error(message); }

    [[nodiscard]] bool has(std::string_view key) const;
    /// The keys present, in the file's order (objects keep their keys sorted).
    [[nodiscard]] std::vector<std::string> keys() const;
    /// A key's value at the object's place; nullopt when absent.
    [[nodiscard]] std::optional<ContentReader> get(std::string_view key) const;
    /// A key's value one part deeper (the key in quotes); nullopt when absent.
    [[nodiscard]] std::optional<ContentReader> inside(std::string_view key) const;

    /// ""key" is true or false".
    bool flag(std::string_view key, bool& out) const;
    /// ""key" is a string".
    bool text(std::string_view key, std::string& out) const;
    /// ""key" is a number", one a float holds.
    bool number(std::string_view key, float& out) const;
    /// ""key" is a number from lo to hi".
    bool number(std::string_view key, double& out, double lo, double hi) const;
    /// ""key" is a whole number".
    bool integer(std::string_view key, int& out) const;
    /// ""key" is a whole number from lo to hi".
    bool integer(std::string_view key, int& out, int lo, int hi) const;
    /// ""key" is one of a, b, c".
    bool choice(std::string_view key, std::string& out, std::initializer_list<std::string_view> options) const;
    /// Exactly `count` numbers; `expected` is the whole error text (""rect" is [x, y, w, h]").
    bool floats(std::string_view key, float* out, size_t count, std::string_view expected) const;

private:
    explicit ObjectReader(const ContentReader& value);
    ContentReader value_;
    bool valid_ = false;
};

/// For a reader that stops at its first problem: the keys of `v` checked as an ObjectReader
/// checks them. False, with the first problem in `error`, when `v` is no object or has another key.
bool checkObjectKeys(const Value& v, std::initializer_list<std::string_view> keys, std::string_view notAnObject,
                     std::string_view unknownKey, std::string& error);

/// For a reader that stops at its first problem: `v` read by the typed getter into `out`. False,
/// with the line at `part` in `error` ("\"speed\": expected a number"), when it is of another kind
/// or a number `out` cannot hold; `out` is then left as it was.
template <class T>
bool readContentValue(const Value& v, std::string_view part, T& out, std::string& error) {
    ContentErrors errors;
    if (ContentReader(v, ContentPlace() / part, errors).read(out)) return true;
    error = errors.lines().front();
    return false;
}

/// A number written for an error text: 0.5, 40, 20000 (no trailing zeros).
std::string contentNumberText(double x);

}  // namespace ph
