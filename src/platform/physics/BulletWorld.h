#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Ray.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

namespace ph {

class Collider;
class Rigidbody;

/// The 3D world on Bullet: one collision object per Rigidbody (a compound of its colliders) and
/// one per collider without a body or marked as a trigger. It follows the objects before each
/// step, writes dynamic bodies back after it, and turns Bullet's contact manifolds into pairs of
/// colliders whose beginnings and continuations the service delivers.
class BulletWorld {
public:
    /// A pair of colliders touching after a step, with the points seen from `a`.
    struct Contact {
        Handle<Collider> a, b;
        bool trigger = false;  ///< one of them is a trigger
        bool began = false;    ///< not touching after the previous step
        std::vector<ContactPoint> points;  ///< normals point from b towards a
    };

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Components join from awake() to onDestroy(); enabling and disabling only mark the world.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    /// Something was enabled, disabled or changed: rebuild what is needed before the next use.
    void markDirty() noexcept { dirty_ = true; }
    /// A body's settings (kind, mass, gravity, constraints, damping) changed: applied before the next use.
    void bodyChanged(Rigidbody& b);

    /// One fixed step of `dt` seconds: follow the objects, simulate, write back, gather contacts.
    void step(float dt);
    /// Contacts of the last step (the service delivers them).
    [[nodiscard]] const std::vector<Contact>& contacts() const noexcept { return contacts_; }
    /// While set, structural changes wait (callbacks being delivered).
    void setDelivering(bool on) noexcept { delivering_ = on; }

    [[nodiscard]] RaycastHit raycast(const Ray& ray, float maxDistance, uint32_t layerMask);
    [[nodiscard]] std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask);

    [[nodiscard]] glm::vec3 gravity() const noexcept { return gravity_; }
    void setGravity(const glm::vec3& g);

    // Body state for Rigidbody (false / zero when the body is not simulated yet).
    [[nodiscard]] bool velocityOf(const Rigidbody& b, glm::vec3& linear, glm::vec3& angular) const;
    void setVelocityOf(Rigidbody& b, const glm::vec3* linear, const glm::vec3* angular);

    /// Objects moved since the last fixed step are seen by queries from the first query of a frame.
    void syncForQueries();

    /// One simulated object and the colliders it holds (defined in the source file).
    struct Record;
    /// The Bullet state behind the world (defined in the source file).
    struct State;

    /// Forgets the touching pairs (a new scene starts without contacts).
    void clearContacts();

private:
    void flush();
    void prepare();
    void syncPoses();
    void syncBody(Record& r);
    void syncCollider(Record& r);
    bool syncParts(Record& r);
    void writeBack();
    void gatherContacts();
    void applyPendingForces();
    Record& createBody(Rigidbody& b);
    void createColliderRecord(Collider& c, Rigidbody* attached);
    void destroyRecord(Record& r);
    void promote(Record& r);
    void rebuildCompound(Record& r);
    void configureBody(Record& r);

    std::unique_ptr<State> s_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> contacts_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t syncedFrame_ = ~0ull;
    bool dirty_ = false;
    bool delivering_ = false;
};

}  // namespace ph
