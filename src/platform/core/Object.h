#pragma once
#include <cstdint>

namespace ph {

/// Identity of a live engine object: slot index plus the generation of that slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live object
    [[nodiscard]] bool operator==(const ObjectId&) const = default;
};

/// Base of everything a handle can point at (game objects and components).
/// Registers itself in the object table on construction and leaves it on destruction,
/// so every handle to it reads empty afterwards.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's identity, for handles.
    [[nodiscard]] ObjectId id() const noexcept { return id_; }

    /// Looks up a live object by id; nullptr when it has been destroyed.
    [[nodiscard]] static Object* find(ObjectId id) noexcept;

private:
    ObjectId id_;
};

}  // namespace ph
