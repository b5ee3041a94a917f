/*
 * Turns JSON values into typed C++ values and collects error lines instead of throwing. A
 * ContentReader pairs a value with its ContentPlace and a shared ContentErrors; an ObjectReader
 * wraps one, checks the keys of the object once and then reads them by name. Readers made from
 * another reader carry the same error list along, so problems found deeper down land in it in the
 * order met. Readers hold pointers to the value and the list, so both must outlive them.
 * checkObjectKeys runs the same key check against a list of its own and hands back only the first
 * line.
 */
#include "platform/core/ContentReader.h"

#include <algorithm>

#include "platform/core/Json.h"

namespace ph {

ContentPlace::ContentPlace(std::string file) {
    // An empty name adds no part, so the place equals a default one and its lines hold the message
    // alone.
    if (!file.empty()) parts_.push_back(std::move(file));
}

ContentPlace ContentPlace::operator/(std::string_view part) const {
    ContentPlace deeper = *this;
    // An empty part must not be stored: between "a" and "b" it would make text() print two
    // separators in a row, "a: : b".
    if (!part.empty()) deeper.parts_.emplace_back(part);
    return deeper;
}

std::string ContentPlace::text() const {
    std::string s;
    for (const std::string& p : parts_) {
        if (!s.empty()) s += ": ";
        s += p;
    }
    return s;
}

std::string ContentPlace::line(std::string_view message) const {
    std::string s = text();
    if (!s.empty()) s += ": ";
    s += message;
    return s;
}

void ContentErrors::add(const ContentPlace& where, std::string_view message) { lines_.push_back(where.line(message)); }

void ContentErrors::addLine(std::string line) { lines_.push_back(std::move(line)); }

std::string ContentErrors::text() const {
    std::string s;
    for (const std::string& line : lines_) {
        if (!s.empty()) s += '\n';
        s += line;
    }
    return s;
}

// std::to_string writes six decimals, so 0.5 starts as "0.500000" and loses its zeros. 40 goes
// from "40.000000" to "40." to "40": the point stops the search, which protects the zero of the 40
// itself. A value too small for six decimals comes out as 0.
std::string contentNumberText(double x) {
    std::string s = std::to_string(x);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// ---- One value.

ContentReader::ContentReader(const Value& value, ContentPlace where, ContentErrors& errors)
    : value_(&value), where_(std::move(where)), errors_(&errors) {}

void ContentReader::error(std::string_view message) const { errors_->add(where_, message); }

ContentReader ContentReader::at(std::string_view part) const { return ContentReader(*value_, where_ / part, *errors_); }

bool ContentReader::isNull() const { return value_->is_null(); }
bool ContentReader::isBoolean() const { return value_->is_boolean(); }
bool ContentReader::isNumber() const { return value_->is_number(); }
bool ContentReader::isString() const { return value_->is_string(); }
bool ContentReader::isList() const { return value_->is_array(); }
bool ContentReader::isObject() const { return value_->is_object(); }
// The list check matters: the JSON library gives a lone number or string a size of 1, and a loop
// up to size() would then index into it.
size_t ContentReader::size() const { return value_->is_array() ? value_->size() : 0; }

// Neither the kind nor the index is checked, so the value must be a list and `i` below size().
ContentReader ContentReader::element(size_t i, std::string_view part) const {
    return ContentReader((*value_)[i], where_ / part, *errors_);
}

bool ContentReader::read(bool& out) const {
    if (!value_->is_boolean()) {
        error("expected true or false");
        return false;
    }
    out = value_->get<bool>();
    return true;
}

bool ContentReader::read(std::string& out) const {
    if (!value_->is_string()) {
        error("expected a string");
        return false;
    }
    out = value_->get<std::string>();
    return true;
}

template <class T>
bool ContentReader::read(T& out) const {
    // bool counts as arithmetic but has its own overload, which takes true and false and refuses
    // numbers.
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!value_->is_number()) {
        error("expected a number");
        return false;
    }
    if constexpr (std::is_integral_v<T>) {
        // A number written 3.0 is stored as floating point, so an integer field refuses it
        // although its value is whole.
        if (!value_->is_number_integer()) {
            error("expected a whole number");
            return false;
        }
    }
    // A value the type cannot hold would wrap around (or be undefined) rather than fail.
    if (!fitsIn<T>(*value_)) {
        error("the number is out of range for the field");
        return false;
    }
    out = value_->get<T>();
    return true;
}

// The template's body lives in this .cpp, so other files can link only against the types listed
// here. Both long and long long are present because fixed-width names such as int64_t stand for
// one or the other depending on the platform. A new field type needs a line here.
template bool ContentReader::read(signed char&) const;
template bool ContentReader::read(unsigned char&) const;
template bool ContentReader::read(short&) const;
template bool ContentReader::read(unsigned short&) const;
template bool ContentReader::read(int&) const;
template bool ContentReader::read(unsigned&) const;
template bool ContentReader::read(long&) const;
template bool ContentReader::read(unsigned long&) const;
template bool ContentReader::read(long long&) const;
template bool ContentReader::read(unsigned long long&) const;
template bool ContentReader::read(float&) const;
template bool ContentReader::read(double&) const;

// The list of options is built up while comparing and thrown away on a match, so it is complete by
// the time the error needs it. Options a and b give: expected one of "a", "b".
bool ContentReader::choice(std::string& out, std::initializer_list<std::string_view> options) const {
    std::string expected;
    for (std::string_view o : options) {
        // The kind is tested first because get_ref throws for a value that is no string.
        if (value_->is_string() && value_->get_ref<const std::string&>() == o) {
            out = std::string(o);
            return true;
        }
        expected += (expected.empty() ? "\"" : ", \"") + std::string(o) + "\"";
    }
    error("expected one of " + expected);
    return false;
}

// `out` needs room for maxCount floats. The number read is not returned; size() tells it.
bool ContentReader::floats(float* out, size_t minCount, size_t maxCount) const {
    const Value& v = *value_;
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        error(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                   : "expected a list of " + std::to_string(minCount) + " to " +
                                         std::to_string(maxCount) + " numbers");
        return false;
    }
    // All elements are checked before the first is written, so a bad third number cannot leave
    // `out` half filled. Checking stops at the first bad one, which keeps it to one error.
    for (const Value& x : v)
        if (!x.is_number()) {
            error("expected numbers");
            return false;
        } else if (!fitsIn<float>(x)) {
            error("a number is out of range for a float");
            return false;
        }
    // Only the elements present are written: with 2 to 4 allowed and 3 given, out[3] keeps its
    // earlier value.
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

// ---- Objects.

namespace {
std::string keyText(std::string_view key) { return "\"" + std::string(key) + "\""; }
}  // namespace

ObjectReader::ObjectReader(const ContentReader& value, std::initializer_list<std::string_view> keys,
                           std::string_view notAnObject, std::string_view unknownKey)
    : ObjectReader(value, std::span<const std::string_view>(keys.begin(), keys.size()), notAnObject, unknownKey) {}

// Unknown keys are reported but leave the reader valid, so the allowed keys can still be read and
// their errors found in the same pass. `keys` is used only during construction and need not
// outlive it.
ObjectReader::ObjectReader(const ContentReader& value, std::span<const std::string_view> keys,
                           std::string_view notAnObject, std::string_view unknownKey)
    : value_(value), valid_(value.isObject()) {
    if (!valid_) {
        value_.error(notAnObject);
        return;
    }
    for (auto& [key, _] : value_.value().items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string message(unknownKey);
            // Only the first % is replaced, and a text without one is used as it stands.
            if (const size_t at = message.find('%'); at != std::string::npos) message.replace(at, 1, key);
            value_.error(message);
        }
}

// Records nothing when the value is no object; the caller has to ask valid().
ObjectReader::ObjectReader(const ContentReader& value) : value_(value), valid_(value.isObject()) {}

ObjectReader ObjectReader::anyKeys(const ContentReader& value) { return ObjectReader(value); }

bool ObjectReader::has(std::string_view key) const { return valid_ && value_.value().contains(key); }

std::vector<std::string> ObjectReader::keys() const {
    std::vector<std::string> k;
    if (valid_)
        for (auto& [key, _] : value_.value().items()) k.push_back(key);
    return k;
}

// The child keeps the object's place, not one of its own, which is why the getters below put the
// key into their messages. Use inside() when the child's own errors should name the key.
std::optional<ContentReader> ObjectReader::get(std::string_view key) const {
    if (!valid_) return std::nullopt;
    const auto it = value_.value().find(key);
    if (it == value_.value().end()) return std::nullopt;
    return ContentReader(*it, value_.where(), value_.errors());
}

std::optional<ContentReader> ObjectReader::inside(std::string_view key) const {
    auto v = get(key);
    if (v) return v->at(keyText(key));
    return v;
}

// True means "no error", not "found": an absent key also gives true, and has() tells the two
// apart. A key present with the value null is an error, since null is no boolean. The getters
// below treat absence the same way.
bool ObjectReader::flag(std::string_view key, bool& out) const {
    const auto v = get(key);
    if (!v) return true;
    if (!v->isBoolean()) {
        error(keyText(key) + " is true or false");
        return false;
    }
    out = v->value().get<bool>();
    return true;
}

bool ObjectReader::text(std::string_view key, std::string& out) const {
    const auto v = get(key);
    if (!v) return true;
    if (!v->isString()) {
        error(keyText(key) + " is a string");
        return false;
    }
    out = v->value().get<std::string>();
    return true;
}

bool ObjectReader::number(std::string_view key, float& out) const {
    const auto v = get(key);
    if (!v) return true;
    if (!fitsIn<float>(v->value())) {
        error(keyText(key) + " is a number");
        return false;
    }
    out = v->value().get<float>();
    return true;
}

bool ObjectReader::number(std::string_view key, double& out, double lo, double hi) const {
    const auto v = get(key);
    if (!v) return true;
    const Value& x = v->value();
    // Both bounds are allowed values. The negated form also refuses NaN, which fails both
    // comparisons and would slip through a test for x < lo or x > hi.
    if (!x.is_number() || !(x.get<double>() >= lo && x.get<double>() <= hi)) {
        error(keyText(key) + " is a number from " + contentNumberText(lo) + " to " + contentNumberText(hi));
        return false;
    }
    out = x.get<double>();
    return true;
}

bool ObjectReader::integer(std::string_view key, int& out) const {
    const auto v = get(key);
    if (!v) return true;
    if (!v->value().is_number_integer() || !fitsIn<int>(v->value())) {
        error(keyText(key) + " is a whole number");
        return false;
    }
    out = v->value().get<int>();
    return true;
}

bool ObjectReader::integer(std::string_view key, int& out, int lo, int hi) const {
    const auto v = get(key);
    if (!v) return true;
    const Value& x = v->value();
    // fitsIn comes before get<int>, which would wrap: 4294967297 becomes 1 in a 32-bit int and
    // would pass a range of 0 to 10.
    if (!x.is_number_integer() || !fitsIn<int>(x) || x.get<int>() < lo || x.get<int>() > hi) {
        error(keyText(key) + " is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return false;
    }
    out = x.get<int>();
    return true;
}

bool ObjectReader::choice(std::string_view key, std::string& out, std::initializer_list<std::string_view> options) const {
    const auto v = get(key);
    if (!v) return true;
    std::string list;
    for (std::string_view o : options) {
        if (v->isString() && v->value().get_ref<const std::string&>() == o) {
            out = std::string(o);
            return true;
        }
        // Options are listed without quotes here, as in: a, b, c.
        list += (list.empty() ? "" : ", ") + std::string(o);
    }
    error(keyText(key) + " is one of " + list);
    return false;
}

bool ObjectReader::floats(std::string_view key, float* out, size_t count, std::string_view expected) const {
    const auto v = get(key);
    if (!v) return true;
    const Value& x = v->value();
    bool ok = x.is_array() && x.size() == count;
    // `ok` starts false for a wrong kind or length, so x[i] is reached only inside a list of
    // exactly `count` elements. The loop ends at the first element that does not fit.
    for (size_t i = 0; ok && i < count; ++i) ok = fitsIn<float>(x[i]);
    if (!ok) {
        error(expected);
        return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = x[i].get<float>();
    return true;
}

// `error` is written only on failure; on success it keeps what it held.
bool checkObjectKeys(const Value& v, std::initializer_list<std::string_view> keys, std::string_view notAnObject,
                     std::string_view unknownKey, std::string& error) {
    ContentErrors errors;
    // The empty place makes the line the bare message, with no file or path before it.
    const ObjectReader checked(ContentReader(v, ContentPlace(), errors), keys, notAnObject, unknownKey);
    if (errors.empty()) return true;
    error = errors.lines().front();
    return false;
}

}  // namespace ph
