#pragma once
#include <cstdint>

#include "platform/core/Fields.h"

namespace ph {

/// Axes a Rigidbody may not move along or turn about. Authored as a list of names:
/// "FreezePositionX" ... "FreezeRotationZ", "FreezePosition", "FreezeRotation", "FreezeAll".
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) noexcept {
    return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
/// True when every axis of `flag` is frozen in `c`.
[[nodiscard]] constexpr bool frozen(RigidbodyConstraints c, RigidbodyConstraints flag) noexcept {
    return (static_cast<uint8_t>(c) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

template <>
struct FieldTraits<RigidbodyConstraints> {
    static void read(const Value& v, RigidbodyConstraints& out, FieldReadContext& ctx);
    static void write(const RigidbodyConstraints& c, Value& out, FieldWriteContext&);
};

}  // namespace ph
