/*
 * Mirrors the active colliders and bodies into a Box2D world, steps it, copies the motion back to
 * the transforms and answers ray and point queries. Membership changes mostly just set dirty_;
 * flush() later creates or drops Records, each tying one Box2D body to its owner and its
 * colliders. syncPoses() then carries over what code changed on the objects. step() runs prepare,
 * forces, simulation, write-back and trigger gathering in that order, while queries bring the
 * world up to date through syncForQueries(). While delivering_ is set, flushing and fixture
 * rebuilding wait.
 */
#include "platform/physics/Box2DWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldPose.h"
#include "platform/physics/WorldRecords.h"

namespace ph {
namespace {

using world_records::chainChanged;
using world_records::chainOf;
using world_records::eraseValue;
using world_records::idLess;

constexpr float kBox2DFriction = 0.4f;
// The least half size or radius a shape may have, and half the side of the box searched around a
// ray's origin.
constexpr float kTiny = 1e-3f;
// Caps a ray's reach, so that an infinite distance still gives a finite end point.
constexpr float kMaxRayLength = 100000.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

using Key = std::pair<ObjectId, ObjectId>;

// The trigger pairs are sorted and searched with this same order; the binary search in
// gatherTriggers() depends on that.
bool keyLess(const Key& x, const Key& y) {
    if (x.first != y.first) return idLess(x.first, y.first);
    return idLess(x.second, y.second);
}

// The turn about the world z axis (counter-clockwise on screen), radians.
float angleAboutZ(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

b2Vec2 toB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 toGlm(const b2Vec2& v) { return {v.x, v.y}; }

// A pose in the frame of `top` (unscaled), from the local transforms between the two objects.
WorldPose relativePose(const GameObject& obj, const GameObject& top, const glm::vec3& topScale) {
    // Walks up from `obj`, putting each parent's local transform over the result so far, and stops
    // before `top`. The scale of `top` comes in last because a Box2D body has none: a collider at
    // local x 1 under a body scaled by 2 sits at x 2 in the body's frame.
    WorldPose rel;
    for (const GameObject* o = &obj; o && o != &top; o = o->parent()) {
        const Transform& t = o->transform();
        const WorldPose local{t.localPosition(), t.localRotation(), t.localScale()};
        rel = WorldPose{local.apply(rel.position), local.rotation * rel.rotation, local.scale * rel.scale};
    }
    return WorldPose{topScale * rel.position, rel.rotation, topScale * rel.scale};
}

// The nearest body on the collider's own object or above it. Disabled bodies and those marked for
// destruction are passed over, so the collider goes to the next body up, or gets null and stands
// alone.
Rigidbody2D* simulatedBodyAbove(const Collider2D& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->destroyMarked() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

// Reads back the pointer that makeFixture() stored in the fixture's user data.
Collider2D* colliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

float depthOf(const Collider2D& c) { return WorldPose::of(c.transform()).position.z; }

// Layer 3 passes only if bit 3 (value 8) is set in the mask, and both depth limits are inclusive.
// The active test is needed because a collider disabled since the last flush still has its
// fixture.
bool accepts(const Collider2D& c, uint32_t mask, float minDepth, float maxDepth) {
    if (((mask >> c.gameObject().layer()) & 1u) == 0 || !c.isActiveAndEnabled()) return false;
    const float z = depthOf(c);
    return z >= minDepth && z <= maxDepth;
}

}  // namespace

// One Box2D body and the colliders attached to it. Each part keeps the values its fixture was
// built from, and syncRecord() compares them with the collider's present ones to find changes.
struct Box2DWorld::Record {
    struct Part {
        Collider2D* collider = nullptr;
        b2Fixture* fixture = nullptr;
        Collider2D::Shape spec;
        glm::vec2 offset{0.0f};
        bool trigger = false;
        WorldPose relative;  // the collider's pose in the body's frame
        // Recorded by chainOf() on each flush; a difference found later by chainChanged() means
        // the collider may belong to another body.
        std::vector<const GameObject*> chain;
    };
    Rigidbody2D* body = nullptr;   // null: a collider on its own, held by a static body
    Collider2D* single = nullptr;
    b2Body* b = nullptr;
    std::vector<Part> parts;
    // The owner's world pose when object and body last agreed. A different pose on the transform
    // means that code moved the object.
    WorldPose pose;
    // The position and angle the body had at that same moment; writeBack() measures the simulated
    // motion against them.
    b2Vec2 writtenPos{0.0f, 0.0f};
    float writtenAngle = 0.0f;
    // The fixtures must be made again, which also calls for configure().
    bool rebuild = false;
    // Only the type, mass and other body settings must be applied again.
    bool reconfigure = false;

    [[nodiscard]] GameObject& owner() const { return body ? body->gameObject() : single->gameObject(); }
    [[nodiscard]] WorldPose partPose(const Collider2D& c) const {
        // The body of a lone collider stands at the collider's own pose, so only the scale remains
        // to be applied.
        if (!body) return WorldPose{glm::vec3(0.0f), glm::quat(1, 0, 0, 0), pose.scale};
        return relativePose(c.gameObject(), body->gameObject(), pose.scale);
    }
};

struct Box2DWorld::State {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<std::unique_ptr<Record>> records;
    std::vector<Key> previous;  // overlapping trigger pairs after the last step, sorted
    // Bodies do not fall asleep, so a new gravity also acts on those at rest; setting it wakes
    // nothing.
    State() { world.SetAllowSleeping(false); }
};

Box2DWorld::Box2DWorld() : s_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
Box2DWorld::~Box2DWorld() = default;

namespace {

// Shapes are placed in the body's frame: the offset is scaled, turned by the part's angle and
// added to its position. Offset (1, 0) with scale (2, 1) and a quarter turn becomes (2, 0), then
// (0, 2).
b2Fixture* makeFixture(b2Body& body, Box2DWorld::Record::Part& p) {
    const float angle = angleAboutZ(p.relative.rotation);
    const glm::vec2 scale{p.relative.scale.x, p.relative.scale.y};
    const glm::vec2 off = p.offset * scale;
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 centre = glm::vec2(p.relative.position) + glm::vec2(c * off.x - s * off.y, s * off.x + c * off.y);
    b2FixtureDef def;
    // Any equal density will do, since configure() scales the resulting mass to the authored one.
    def.density = 1.0f;
    def.friction = kBox2DFriction;
    def.isSensor = p.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(p.collider);
    b2PolygonShape box;
    b2CircleShape circle;
    if (p.spec.kind == Collider2D::Kind::Box) {
        // A mirrored scale gives a negative size, hence the absolute value: dims (2, 1) at scale
        // (-3, 1) give half sizes (3, 0.5).
        const glm::vec2 half = glm::max(glm::abs(p.spec.dims * scale) * 0.5f, glm::vec2(kTiny));
        box.SetAsBox(half.x, half.y, toB2(centre), angle);
        def.shape = &box;
    } else {
        circle.m_p = toB2(centre);
        // A circle cannot be stretched, so the larger axis scale wins: radius 0.5 at scale (2, 3)
        // becomes 1.5.
        circle.m_radius = std::max(std::abs(p.spec.dims.x) * std::max(std::abs(scale.x), std::abs(scale.y)), kTiny);
        def.shape = &circle;
    }
    return body.CreateFixture(&def);
}
}  // namespace

// ---- Membership.

void Box2DWorld::addCollider(Collider2D& c) {
    colliders_.push_back(&c);
    dirty_ = true;
}

void Box2DWorld::addBody(Rigidbody2D& b) {
    bodies_.push_back(&b);
    dirty_ = true;
}

void Box2DWorld::removeCollider(Collider2D& c) {
    eraseValue(colliders_, &c);
    // Detached at once rather than at the next flush, so that neither the record nor the fixture
    // keeps a pointer to the leaving collider.
    detach(c);
    dirty_ = true;
}

void Box2DWorld::removeBody(Rigidbody2D& b) {
    eraseValue(bodies_, &b);
    // The colliders of this body are left without a record; the next flush gives them to a body
    // further up or makes them stand alone.
    if (auto* r = static_cast<Record*>(b.record_)) destroyRecord(*r);
    dirty_ = true;
}

void Box2DWorld::bodyChanged(Rigidbody2D& b) {
    if (auto* r = static_cast<Record*>(b.record_)) r->reconfigure = true;
    dirty_ = true;
}

// Pass either a body or a single collider, the other being null. The Box2D body starts static and
// without shapes; flush() adds the fixtures and then configure() sets the real type.
Box2DWorld::Record& Box2DWorld::createRecord(Rigidbody2D* body, Collider2D* single) {
    auto r = std::make_unique<Record>();
    r->body = body;
    r->single = single;
    r->pose = WorldPose::of(r->owner().transform());
    r->writtenPos = b2Vec2(r->pose.position.x, r->pose.position.y);
    r->writtenAngle = angleAboutZ(r->pose.rotation);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = r->writtenPos;
    def.angle = r->writtenAngle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
    if (body) {
        // destroyRecord() saved these velocities, so a body that is disabled and enabled again
        // goes on as it was moving.
        def.linearVelocity = toB2(body->velocity_);
        def.angularVelocity = glm::radians(body->angularVelocity_);
        body->record_ = r.get();
        r->reconfigure = true;
    }
    r->b = s_->world.CreateBody(&def);
    // The list holds pointers, so record_ and the body's user data stay valid when it grows.
    s_->records.push_back(std::move(r));
    return *s_->records.back();
}

// Clears every pointer to the record before it goes, and saves the body's velocities for a later
// createRecord().
void Box2DWorld::destroyRecord(Record& r) {
    for (auto& p : r.parts) {
        p.collider->record_ = nullptr;
        p.collider->fixture_ = nullptr;
    }
    if (r.body) {
        r.body->velocity_ = toGlm(r.b->GetLinearVelocity());
        r.body->angularVelocity_ = glm::degrees(r.b->GetAngularVelocity());
        r.body->record_ = nullptr;
    }
    // This also destroys the body's fixtures, which is why the colliders' fixture_ was cleared
    // above.
    s_->world.DestroyBody(r.b);
    auto& list = s_->records;
    // Frees `r`; callers must not touch it afterwards.
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &r; }));
}

void Box2DWorld::detach(Collider2D& c) {
    auto* r = static_cast<Record*>(c.record_);
    if (!r) return;
    // A lone collider's record exists for it alone and goes with it.
    if (r->single == &c) return destroyRecord(*r);
    auto it = std::find_if(r->parts.begin(), r->parts.end(), [&](auto& p) { return p.collider == &c; });
    if (it != r->parts.end()) {
        if (it->fixture) r->b->DestroyFixture(it->fixture);
        r->parts.erase(it);
    }
    c.record_ = nullptr;
    c.fixture_ = nullptr;
    r->reconfigure = true;  // the mass came partly from this shape
}

// Remakes every fixture of the record, not just the changed ones, and stores the values used so
// that syncRecord() sees no difference next time.
void Box2DWorld::rebuildFixtures(Record& r) {
    for (auto& p : r.parts) {
        if (p.fixture) r.b->DestroyFixture(p.fixture);
        p.spec = p.collider->shape();
        p.offset = p.collider->offset;
        p.trigger = p.collider->isTrigger;
        p.relative = r.partPose(*p.collider);
        p.fixture = makeFixture(*r.b, p);
        p.collider->fixture_ = p.fixture;
    }
    r.rebuild = false;
    // Creating and destroying fixtures makes Box2D recompute the mass from the shapes, so the
    // authored mass has to be set again.
    r.reconfigure = true;
}

void Box2DWorld::configure(Record& r) {
    r.reconfigure = false;
    // A lone collider keeps the static body it was created with.
    if (!r.body) return;
    const Rigidbody2D& rb = *r.body;
    const b2BodyType type = rb.bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                            : rb.bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
    if (r.b->GetType() != type) r.b->SetType(type);
    r.b->SetGravityScale(rb.gravityScale());
    r.b->SetFixedRotation(rb.freezeRotation());
    r.b->SetLinearDamping(rb.drag_);
    r.b->SetAngularDamping(rb.angularDrag_);
    if (type == b2_dynamicBody) {
        // The authored mass, whatever the shapes' areas; their inertia is scaled to match.
        r.b->ResetMassData();
        b2MassData md;
        r.b->GetMassData(&md);
        // The lower limit matters because Box2D turns a mass of zero or less into 1.
        const float mass = std::max(rb.mass(), 1e-4f);
        if (md.mass > 0.0f) {
            // If the shapes give mass 2 and inertia 0.5 and the authored mass is 6, the inertia
            // becomes 0.5 * 6 / 2 = 1.5.
            md.I *= mass / md.mass;
        } else {
            // Without shapes there is nothing to scale: the body is a point mass at its own
            // origin.
            md.I = 0.0f;
            md.center.SetZero();
        }
        md.mass = mass;
        r.b->SetMassData(&md);
    }
    r.b->SetAwake(true);
}

// Brings the records in line with what is active now. When called during delivery it leaves dirty_
// set, so the work is done by a later call.
void Box2DWorld::flush() {
    if (!dirty_ || delivering_) return;
    dirty_ = false;
    // Bodies come first, because the collider loop expects the record of an active body to exist
    // already.
    for (Rigidbody2D* b : bodies_) {
        auto* r = static_cast<Record*>(b->record_);
        const bool want = b->isActiveAndEnabled();
        if (want && !r) createRecord(b, nullptr);
        else if (!want && r) destroyRecord(*r);
    }
    for (Collider2D* c : colliders_) {
        auto* cur = static_cast<Record*>(c->record_);
        // The wanted place is a body's record, a record of the collider's own, or none when the
        // collider is inactive.
        Record* wantBody = nullptr;
        bool wantOwn = false;
        if (c->isActiveAndEnabled()) {
            if (Rigidbody2D* rb = simulatedBodyAbove(*c)) wantBody = static_cast<Record*>(rb->record_);
            else wantOwn = true;
        }
        // An inactive collider wants null, so it is settled only when it has no record; otherwise
        // it is detached below and gets no new target.
        const bool same = wantOwn ? (cur && cur->single == c) : cur == wantBody;
        if (same) {
            // The owner is the same but the objects between may have changed; without a fresh
            // chain syncRecord() would set dirty_ again.
            if (cur)
                for (auto& p : cur->parts)
                    if (p.collider == c) chainOf(c->gameObject(), p.chain);
            continue;
        }
        detach(*c);
        Record* target = wantOwn ? &createRecord(nullptr, c) : wantBody;
        if (!target) continue;
        Record::Part p;
        p.collider = c;
        chainOf(c->gameObject(), p.chain);
        target->parts.push_back(std::move(p));
        c->record_ = target;
        // The new part has no fixture yet; the loop below builds it.
        target->rebuild = true;
    }
    for (auto& r : s_->records) {
        // Rebuilding comes first, since it asks for configure() itself.
        if (r->rebuild) rebuildFixtures(*r);
        if (r->reconfigure) configure(*r);
    }
}

// ---- Following the objects.

void Box2DWorld::syncRecord(Record& r) {
    // Simulated motion does not count as a change here, because writeBack() has already stored the
    // pose it produced.
    const WorldPose pose = WorldPose::of(r.owner().transform());
    if (pose != r.pose) {
        // Moved or re-parented by code: the body goes there, keeping its velocity.
        r.pose = pose;
        r.writtenPos = b2Vec2(pose.position.x, pose.position.y);
        r.writtenAngle = angleAboutZ(pose.rotation);
        r.b->SetTransform(r.writtenPos, r.writtenAngle);
    }
    for (auto& p : r.parts) {
        const Collider2D& c = *p.collider;
        // Only flush() can move a collider to another record, so this just asks for one.
        if (chainChanged(c.gameObject(), p.chain)) dirty_ = true;
        if (!(c.shape() == p.spec) || c.offset != p.offset || c.isTrigger != p.trigger || r.partPose(c) != p.relative)
            r.rebuild = true;
    }
    // During delivery the flag stays set and the fixtures are remade by a later sync.
    if (r.rebuild && !delivering_) {
        rebuildFixtures(r);
        configure(r);
    }
}

void Box2DWorld::syncPoses() {
    for (auto& r : s_->records) syncRecord(*r);
}

// The first flush makes the new records, and syncing may then find re-parented colliders. Those
// need a second flush, and the poses of any records it made or changed need a second sync.
void Box2DWorld::prepare() {
    flush();
    syncPoses();
    if (dirty_ && !delivering_) {
        flush();
        syncPoses();
    }
}

// Must come just before the step, which uses up the forces. An impulse changes the velocity at
// once, while a force acts over the step's time.
void Box2DWorld::applyPendingForces() {
    for (auto& r : s_->records) {
        if (!r->body) continue;
        Rigidbody2D& rb = *r->body;
        if (r->b->GetType() == b2_dynamicBody) {
            if (rb.pendingForce_ != glm::vec2(0.0f)) r->b->ApplyForceToCenter(toB2(rb.pendingForce_), true);
            if (rb.pendingImpulse_ != glm::vec2(0.0f)) r->b->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
        }
        // Cleared for bodies of other types too, so nothing saved up is released if they become
        // dynamic.
        rb.pendingForce_ = rb.pendingImpulse_ = glm::vec2(0.0f);
    }
}

void Box2DWorld::writeBack() {
    for (auto& r : s_->records) {
        if (!r->body || r->b->GetType() == b2_staticBody) continue;
        const b2Vec2 pos = r->b->GetPosition();
        const float angle = r->b->GetAngle();
        Transform& t = r->body->transform();
        bool wrote = false;
        // An exact comparison: a body that did not move leaves its transform untouched, so no
        // rounding creeps in.
        if (pos.x != r->writtenPos.x || pos.y != r->writtenPos.y) {
            // Box2D knows no depth, so z comes from the last agreed pose.
            t.setPosition({pos.x, pos.y, r->pose.position.z});
            r->writtenPos = pos;
            wrote = true;
        }
        if (std::abs(angle - r->writtenAngle) > 1e-6f) {
            // Turn about z only, keeping whatever tilt the object has otherwise.
            t.setRotation(glm::angleAxis(angle - r->writtenAngle, glm::vec3(0, 0, 1)) * r->pose.rotation);
            r->writtenAngle = angle;
            wrote = true;
        }
        // Read back rather than computed, since the transform may round what was set; otherwise
        // syncRecord() could take the difference for a move by code.
        if (wrote) r->pose = WorldPose::of(t);
    }
}

// Finds the pairs that began to overlap in this step. If (1, 2) touched before and now (1, 2) and
// (1, 5) do, only (1, 5) becomes an entry.
void Box2DWorld::gatherTriggers() {
    entries_.clear();
    std::vector<Key> now;
    for (b2Contact* c = s_->world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        // One sensor is enough to make a trigger pair; contacts between two solid shapes are left
        // out.
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        if (!ca || !cb || !ca->isActiveAndEnabled() || !cb->isActiveAndEnabled()) continue;
        // The smaller id goes first, so that a pair has the same key whichever fixture Box2D lists
        // first.
        if (idLess(cb->id(), ca->id())) std::swap(ca, cb);
        const Key key{ca->id(), cb->id()};
        if (std::find(now.begin(), now.end(), key) != now.end()) continue;
        now.push_back(key);
        if (!std::binary_search(s_->previous.begin(), s_->previous.end(), key, keyLess))
            entries_.push_back({Handle<Collider2D>(ca), Handle<Collider2D>(cb)});
    }
    // The next step's binary search needs this list sorted.
    std::sort(now.begin(), now.end(), keyLess);
    s_->previous.swap(now);
}

void Box2DWorld::step(float dt) {
    prepare();
    applyPendingForces();
    s_->world.Step(dt, kVelocityIterations, kPositionIterations);
    writeBack();
    gatherTriggers();
    // The world now matches this frame, so queries skip prepare() until the next frame unless
    // something sets dirty_.
    syncedFrame_ = Time::frameCount();
}

void Box2DWorld::syncForQueries() {
    if (syncedFrame_ == Time::frameCount() && !dirty_) return;
    prepare();
    syncedFrame_ = Time::frameCount();
}

// With the old pairs forgotten, those still overlapping after the next step are reported as
// entries again.
void Box2DWorld::clearContacts() {
    entries_.clear();
    s_->previous.clear();
}

// ---- Queries.

namespace {

// Box2D reports fixtures in no set order. Returning the fraction shortens the ray, so after hits
// at 0.6 and 0.3 the one at 0.3 is left, and the last accepted hit is the nearest.
struct RayCallback : b2RayCastCallback {
    RayCallback(uint32_t mask, float minDepth, float maxDepth) : mask(mask), minDepth(minDepth), maxDepth(maxDepth) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = colliderOf(f);
        if (!c || !accepts(*c, mask, minDepth, maxDepth)) return -1.0f;  // ignore, go on
        hit = c;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // only nearer fixtures from now on
    }
    uint32_t mask;
    float minDepth, maxDepth;
    Collider2D* hit = nullptr;
    b2Vec2 hitPoint{0, 0}, hitNormal{0, 0};
    float hitFraction = 1.0f;
};

struct PointCallback : b2QueryCallback {
    PointCallback(b2Vec2 p, uint32_t mask, float minDepth, float maxDepth)
        : p(p), mask(mask), minDepth(minDepth), maxDepth(maxDepth) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        // The search goes by bounding boxes, so the exact shape is tested here. Returning true
        // continues the search, as a nearer collider may follow.
        if (!c || !f->TestPoint(p) || !accepts(*c, mask, minDepth, maxDepth)) return true;
        // Of several holding the point, the one nearest the camera (smallest depth).
        const float z = depthOf(*c);
        // At equal depth the first one reported stays.
        if (!hit || z < hitDepth) {
            hit = c;
            hitDepth = z;
        }
        return true;
    }
    b2Vec2 p;
    uint32_t mask;
    float minDepth, maxDepth;
    Collider2D* hit = nullptr;
    float hitDepth = 0.0f;
};

}  // namespace

RaycastHit2D Box2DWorld::raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                 uint32_t layerMask, float minDepth, float maxDepth) {
    RaycastHit2D out;
    // Written as a negated test so that a NaN distance is refused too.
    if (layerMask == 0 || !(distance >= 0.0f)) return out;
    syncForQueries();
    const float len = glm::length(direction);
    // A zero direction is allowed: it tests only the origin.
    const glm::vec2 dir = len > 0.0f ? direction / len : glm::vec2(0.0f);
    // A collider holding the origin is hit at once.
    PointCallback inside(toB2(origin), layerMask, minDepth, maxDepth);
    b2AABB box;
    box.lowerBound = b2Vec2(origin.x - kTiny, origin.y - kTiny);
    box.upperBound = b2Vec2(origin.x + kTiny, origin.y + kTiny);
    s_->world.QueryAABB(&inside, box);
    if (inside.hit) {
        out.collider = inside.hit;
        out.point = origin;
        out.normal = -dir;
        return out;
    }
    // Box2D needs a ray of some length, so a zero direction or distance ends here.
    if (!(len > 0.0f) || !(distance > 0.0f)) return out;
    const float reach = std::min(distance, kMaxRayLength);
    RayCallback cb(layerMask, minDepth, maxDepth);
    s_->world.RayCast(&cb, toB2(origin), toB2(origin + dir * reach));
    if (!cb.hit) return out;
    out.collider = cb.hit;
    out.point = toGlm(cb.hitPoint);
    out.normal = toGlm(cb.hitNormal);
    out.fraction = cb.hitFraction;
    // The fraction is of the capped reach: with reach 10, a hit at 0.25 is 2.5 away.
    out.distance = cb.hitFraction * reach;
    return out;
}

// Tests each collider where the ray crosses the plane of its own depth. From z -10 with direction
// z 1, colliders at z 0 and 5 are crossed at t 10 and 15, and the first one holding its crossing
// point wins.
RaycastHit2D Box2DWorld::rayIntersection(const Ray& ray, float distance, uint32_t layerMask) {
    RaycastHit2D out;
    // A ray almost parallel to the planes would divide by nearly zero below.
    if (layerMask == 0 || std::abs(ray.direction.z) < 1e-6f) return out;
    syncForQueries();
    float best = distance;
    for (Collider2D* c : colliders_) {
        auto* f = static_cast<b2Fixture*>(c->fixture_);
        if (!f || !accepts(*c, layerMask, -kInfinity, kInfinity)) continue;
        // Where the ray crosses the collider's depth plane.
        const float t = (depthOf(*c) - ray.origin.z) / ray.direction.z;
        // Negative t lies behind the origin. `best` shrinks with each hit, and at equal t the
        // collider later in the list wins.
        if (t < 0.0f || t > best) continue;
        const glm::vec3 p = ray.at(t);
        if (!f->TestPoint(b2Vec2(p.x, p.y))) continue;
        best = t;
        out.collider = c;
        out.point = glm::vec2(p);
        out.distance = t;
    }
    return out;
}

bool Box2DWorld::overlapPoint(const Collider2D& c, const glm::vec2& point) {
    syncForQueries();
    auto* f = static_cast<b2Fixture*>(c.fixture_);
    // A collider without a fixture, such as a disabled one, holds no point.
    return f && f->TestPoint(toB2(point));
}

bool Box2DWorld::bounds(const Collider2D& c, glm::vec2& lo, glm::vec2& hi) {
    syncForQueries();
    auto* f = static_cast<b2Fixture*>(c.fixture_);
    // `lo` and `hi` are left as they were when there is no fixture.
    if (!f) return false;
    const b2AABB box = f->GetAABB(0);
    lo = toGlm(box.lowerBound);
    hi = toGlm(box.upperBound);
    return true;
}

void Box2DWorld::setGravity(const glm::vec2& g) {
    gravity_ = g;
    s_->world.SetGravity(toB2(g));
}

// Returns false and leaves the outputs alone while the body has no record; otherwise gives Box2D's
// live values, with the angular velocity in degrees.
bool Box2DWorld::stateOf(const Rigidbody2D& b, glm::vec2& velocity, float& angularDeg, glm::vec2& position) const {
    const auto* r = static_cast<const Record*>(b.record_);
    if (!r) return false;
    velocity = toGlm(r->b->GetLinearVelocity());
    angularDeg = glm::degrees(r->b->GetAngularVelocity());
    position = toGlm(r->b->GetPosition());
    return true;
}

// A null pointer leaves that velocity as it is, so either can be set alone.
void Box2DWorld::setVelocityOf(Rigidbody2D& b, const glm::vec2* velocity, const float* angularDeg) {
    auto* r = static_cast<Record*>(b.record_);
    if (!r) return;
    if (velocity) r->b->SetLinearVelocity(toB2(*velocity));
    if (angularDeg) r->b->SetAngularVelocity(glm::radians(*angularDeg));
}

}  // namespace ph
