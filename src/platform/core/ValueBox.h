#pragma once
#include <memory>

#include "platform/core/Value.h"

namespace ph {

/// A JSON value kept by a class whose header sees Value only declared (settings, a scene's
/// file): it copies deep and reads like the value it holds. Assigning and indexing it need the
/// whole type at the call site (platform/core/Json.h).
class ValueBox {
public:
    /// An empty object.
    ValueBox();
    ValueBox(const Value& v);  // NOLINT: stands in for the value
    ValueBox(const ValueBox& other);
    ValueBox(ValueBox&& other) noexcept;
    ~ValueBox();
    ValueBox& operator=(const ValueBox& other);
    ValueBox& operator=(ValueBox&& other) noexcept;
    ValueBox& operator=(const Value& v);
    /// `box = {{"key", 1}}` reads as it does for a value.
    template <class L = Value>
    ValueBox& operator=(typename L::initializer_list_t init) {
        return *this = L(init);
    }

    [[nodiscard]] Value& get() noexcept { return *value_; }
    [[nodiscard]] const Value& get() const noexcept { return *value_; }
    operator Value&() noexcept { return *value_; }              // NOLINT
    operator const Value&() const noexcept { return *value_; }  // NOLINT
    Value* operator->() noexcept { return value_.get(); }
    const Value* operator->() const noexcept { return value_.get(); }
    /// The member `key` (made when absent), as on a value.
    Value& operator[](const char* key);

private:
    std::unique_ptr<Value> value_;
};

}  // namespace ph
