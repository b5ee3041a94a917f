/*
 * Keeps a Value on the heap, with the members that need its full type defined here, where Json.h
 * is included. Every constructor allocates, so assignment can write through value_ without a null
 * check.
 */
#include "platform/core/ValueBox.h"

#include "platform/core/Json.h"

namespace ph {

ValueBox::ValueBox() : value_(std::make_unique<Value>(Value::object())) {}
ValueBox::ValueBox(const Value& v) : value_(std::make_unique<Value>(v)) {}
ValueBox::ValueBox(const ValueBox& other) : value_(std::make_unique<Value>(*other.value_)) {}
// A moved-from box holds null rather than nothing, so it stays safe to read.
ValueBox::ValueBox(ValueBox&& other) noexcept : value_(std::make_unique<Value>(std::move(*other.value_))) {}
// Defaulted here because unique_ptr must see the complete Value to delete it.
ValueBox::~ValueBox() = default;

ValueBox& ValueBox::operator=(const ValueBox& other) {
    *value_ = *other.value_;
    return *this;
}

ValueBox& ValueBox::operator=(ValueBox&& other) noexcept {
    *value_ = std::move(*other.value_);
    return *this;
}

ValueBox& ValueBox::operator=(const Value& v) {
    *value_ = v;
    return *this;
}

Value& ValueBox::operator[](const char* key) { return (*value_)[key]; }

}  // namespace ph
