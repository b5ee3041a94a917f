#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace ph {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, as seen by the receiving collider.
struct ContactPoint {
    glm::vec3 point{0.0f};   ///< world position between the two surfaces
    glm::vec3 normal{0.0f};  ///< unit normal pointing from the other collider towards this one
    float separation = 0.0f; ///< distance between the surfaces (negative when they overlap)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What onCollisionEnter and onCollisionStay receive: the other side of the contact.
/// The pointers are valid during the callback only; keep handles to hold on to them.
struct Collision {
    Collider* collider = nullptr;     ///< the other collider
    Rigidbody* rigidbody = nullptr;   ///< the other collider's body, or nullptr for a plain collider
    GameObject* gameObject = nullptr; ///< the other collider's object
    glm::vec3 relativeVelocity{0.0f}; ///< this body's velocity minus the other's
    std::vector<ContactPoint> contacts;
};

}  // namespace ph
