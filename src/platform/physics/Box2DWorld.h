#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit2D.h"

namespace ph {

class Collider2D;
class Rigidbody2D;

/// The 2D world on Box2D: one b2Body per Rigidbody2D (its colliders are its fixtures) and one
/// static b2Body per collider without a body. It follows the objects before each step, writes the
/// bodies back after it, and reports each beginning overlap of a trigger.
class Box2DWorld {
public:
    /// A trigger pair that began to overlap in the last step; the service tells both sides.
    struct TriggerEntry {
        Handle<Collider2D> a, b;
    };

    Box2DWorld();
    ~Box2DWorld();
    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);
    void markDirty() noexcept { dirty_ = true; }
    /// A body's settings changed: applied before the next use.
    void bodyChanged(Rigidbody2D& b);

    /// One fixed step of `dt` seconds.
    void step(float dt);
    [[nodiscard]] const std::vector<TriggerEntry>& entries() const noexcept { return entries_; }
    void setDelivering(bool on) noexcept { delivering_ = on; }
    void clearContacts();
    void syncForQueries();

    [[nodiscard]] RaycastHit2D raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                       uint32_t layerMask, float minDepth, float maxDepth);
    [[nodiscard]] RaycastHit2D rayIntersection(const Ray& ray, float distance, uint32_t layerMask);
    [[nodiscard]] bool overlapPoint(const Collider2D& c, const glm::vec2& point);
    /// World bounds (x, y) of a collider's shape; false when it is not in the world.
    [[nodiscard]] bool bounds(const Collider2D& c, glm::vec2& lo, glm::vec2& hi);

    [[nodiscard]] glm::vec2 gravity() const noexcept { return gravity_; }
    void setGravity(const glm::vec2& g);

    // Body state for Rigidbody2D (false when the body is not simulated yet).
    [[nodiscard]] bool stateOf(const Rigidbody2D& b, glm::vec2& velocity, float& angularDeg, glm::vec2& position) const;
    void setVelocityOf(Rigidbody2D& b, const glm::vec2* velocity, const float* angularDeg);

    /// One b2Body and the colliders it holds (defined in the source file).
    struct Record;
    /// The Box2D state behind the world (defined in the source file).
    struct State;

private:
    void flush();
    void prepare();
    void syncPoses();
    void syncRecord(Record& r);
    void writeBack();
    void gatherTriggers();
    void applyPendingForces();
    Record& createRecord(Rigidbody2D* body, Collider2D* single);
    void destroyRecord(Record& r);
    void detach(Collider2D& c);
    void rebuildFixtures(Record& r);
    void configure(Record& r);

    std::unique_ptr<State> s_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<TriggerEntry> entries_;
    glm::vec2 gravity_{0.0f, -9.81f};
    uint64_t syncedFrame_ = ~0ull;
    bool dirty_ = false;
    bool delivering_ = false;
};

}  // namespace ph
