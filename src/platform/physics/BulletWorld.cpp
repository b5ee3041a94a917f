/*
 * Runs the 3D simulation on Bullet by mirroring bodies and colliders as records that each own one
 * Bullet object. Adding or changing a component marks the world dirty; flush() then brings the
 * records in line with the components, and syncPoses() copies moved poses and new shapes into
 * Bullet. A step does both through prepare(), applies the waiting forces, advances Bullet, writes
 * dynamic bodies back to their transforms and gathers the touching pairs. Queries go through
 * syncForQueries() first. While contacts are being delivered, flush() is held back and the dirty
 * flag waits.
 */
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeRays.h"
#include "platform/physics/WorldPose.h"
#include "platform/physics/WorldRecords.h"

namespace ph {
namespace {

using world_records::chainChanged;
using world_records::chainOf;
using world_records::eraseValue;
using world_records::idLess;

// Surfaces closer than this count as touching: Bullet keeps resting contacts a hair apart.
constexpr float kTouchDistance = 0.01f;
// Given to bodies and lone colliders alike. Bullet multiplies the friction of the two objects in a
// contact, so a pair slides with 0.6 * 0.6 = 0.36.
constexpr float kBulletFriction = 0.6f;

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The order differs: glm's constructor takes w first, Bullet's takes it last.
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }


// Bullet transforms carry no scale, so it is worked into the shape here, and a new scale needs a
// new shape. A capsule's height in Bullet is the part between the two cap centres: radius 0.5 with
// a cylinder of 1 stands 2 tall. An axis other than 0 or 2 means Y, Bullet's default.
std::unique_ptr<btCollisionShape> makeShape(const Collider::Shape& spec, const glm::vec3& scale) {
    const ScaledShape s = ScaledShape::of(spec, scale);
    switch (s.kind) {
        case Collider::Kind::Box: return std::make_unique<btBoxShape>(toBt(s.halfExtents));
        case Collider::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case Collider::Kind::Capsule:
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
    }
    return nullptr;
}

Rigidbody* simulatedBodyAbove(const Collider& c);

// A mask has one bit per layer: layer 3 passes when the mask contains 8. The active check matters
// because a collider switched off keeps its record until the next flush().
bool accepts(const Collider& c, uint32_t mask) {
    const int layer = c.gameObject().layer();
    return ((mask >> layer) & 1u) != 0 && c.isActiveAndEnabled();
}

}  // namespace

// One Bullet object: a Rigidbody with its colliders as a compound, or a single collider.
struct BulletWorld::Record {
    // Body records are Dynamic or Kinematic, lone colliders Static or Trigger. A static collider
    // that has been moved stays Static here and is told apart by the moving flag.
    enum class Kind { Dynamic, Kinematic, Static, Trigger };
    struct Part {
        Collider* collider = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        Collider::Shape spec;
        glm::vec3 scale{1.0f};    // the collider object's world scale
        glm::vec3 center{0.0f};
        WorldPose relative;       // body parts: the collider's pose in the body's frame
        btTransform local = btTransform::getIdentity();
        std::vector<const GameObject*> chain;
    };

    Kind kind = Kind::Static;
    bool moving = false;        // a collider without a body that code or animation has moved
    Rigidbody* body = nullptr;  // the body, or for a trigger the body it hangs under
    Collider* single = nullptr; // collider records: the collider
    std::vector<Part> parts;
    std::unique_ptr<btCollisionShape> shape;  // body records: the compound (or an empty shape)
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes the compound may still use
    std::unique_ptr<btRigidBody> object;      // declared last: goes first
    WorldPose pose;          // the owning object's pose when last synced or written back
    btTransform written = btTransform::getIdentity();
    bool inWorld = false;
    bool rebuild = false;
    bool reconfigure = false;

    // A trigger under a body counts as moving through its body pointer, although its own kind is
    // Trigger.
    [[nodiscard]] bool isMoving() const noexcept {
        return kind == Kind::Dynamic || kind == Kind::Kinematic || moving || body != nullptr;
    }
    // Bullet gives the index of the compound's child, which matches the order of parts because
    // rebuildCompound() adds them in that order. A lone collider has no children, so its index is
    // ignored. The range check also covers the -1 Bullet uses for no child.
    [[nodiscard]] Collider* colliderAt(int index) const noexcept {
        if (single) return single;
        return index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)].collider
                                                                        : nullptr;
    }
};

namespace {

// Decides which Bullet objects may touch: never two that stay put, never two parts of one body.
struct PairFilter : btOverlapFilterCallback {
    // Once set, this callback replaces Bullet's own group and mask test, which would drop pairs of
    // a kinematic and a static object. Two untouched walls are refused, a moved wall against a
    // still one is let through, and a trigger under a body is refused against that same body.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* ra = static_cast<const BulletWorld::Record*>(a->getUserPointer());
        const auto* rb = static_cast<const BulletWorld::Record*>(b->getUserPointer());
        if (!ra || !rb) return true;
        if (!ra->isMoving() && !rb->isMoving()) return false;
        return !(ra->body && ra->body == rb->body);
    }
};

// The search starts at the collider's own object and the nearest usable body wins. A body that is
// disabled or about to be destroyed is passed over, so a collider below it can attach to an
// enabled body further up.
Rigidbody* simulatedBodyAbove(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->destroyMarked() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

// The collider's pose in its body's frame (unscaled), from the local transforms between them.
WorldPose relativePose(const Collider& c, const GameObject& bodyObject, const glm::vec3& bodyScale) {
    WorldPose rel;  // identity
    for (const GameObject* o = &c.gameObject(); o && o != &bodyObject; o = o->parent()) {
        const Transform& t = o->transform();
        const WorldPose local{t.localPosition(), t.localRotation(), t.localScale()};
        rel = WorldPose{local.apply(rel.position), local.rotation * rel.rotation, local.scale * rel.scale};
    }
    // The body's scale is multiplied in last, as its Bullet transform has none: under a body of
    // scale 2, a child at x = 1 ends up at x = 2. For a collider on the body's own object the loop
    // does not run and just this scale remains.
    return WorldPose{bodyScale * rel.position, rel.rotation, bodyScale * rel.scale};
}

// Bullet's pools of contact manifolds and collision algorithms hold 4096 of each by default,
// about 3.6 MB written through as the world starts. A room has a few dozen bodies: 256 of each
// cover it, and the dispatcher takes more from the heap should a scene ever need them.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Members are destroyed from the bottom up. The world keeps pointers to the dispatcher,
// broadphase, solver and configuration, so it has to stay below them.
struct BulletWorld::State {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::pair<ObjectId, ObjectId>> previous;  // touching pairs after the last step, sorted

    State() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only moving objects need their bounds refreshed each step; we refresh moved ones ourselves.
        world.setForceUpdateAllAabbs(false);
    }

    // Both add() and remove() do nothing when the record is already in the wanted state, so
    // rebuildCompound() and configureBody() can each call remove() in a row.
    void add(Record& r) {
        if (r.inWorld) return;
        world.addRigidBody(r.object.get());
        r.inWorld = true;
        // Bullet puts objects flagged static to sleep as they are added, and that includes
        // kinematic bodies of mass 0. A sleeping kinematic object gets no velocity from its moves,
        // and a pair of sleepers is not tested for contacts, so moving objects are kept awake.
        if (r.isMoving()) r.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    void remove(Record& r) {
        if (!r.inWorld) return;
        world.removeRigidBody(r.object.get());
        r.inWorld = false;
    }
};

BulletWorld::BulletWorld() : s_(std::make_unique<State>()) {}

BulletWorld::~BulletWorld() {
    // The records are destroyed before the Bullet world, whose destructor still walks the objects
    // it holds, so they are taken out first.
    for (auto& r : s_->records) s_->remove(*r);
}

// ---- Membership.

void BulletWorld::addCollider(Collider& c) {
    // No Bullet object is made yet. flush() decides whether the collider gets a record of its own
    // or joins a body, once the bodies are up to date.
    colliders_.push_back(&c);
    dirty_ = true;
}

void BulletWorld::addBody(Rigidbody& b) {
    bodies_.push_back(&b);
    dirty_ = true;
}

void BulletWorld::removeCollider(Collider& c) {
    eraseValue(colliders_, &c);
    auto* r = static_cast<Record*>(c.record_);
    if (!r) return;
    if (r->single == &c) {
        destroyRecord(*r);
    } else {
        // The compound keeps pointing at the shape until it is rebuilt before the next use.
        r->retired.push_back(std::move(r->parts[static_cast<size_t>(c.part_)].shape));
        // part_ is the collider's place in parts, so those behind the gap move down by one: when
        // part 1 of three goes, the old part 2 becomes part 1.
        r->parts.erase(r->parts.begin() + c.part_);
        for (size_t i = static_cast<size_t>(c.part_); i < r->parts.size(); ++i) r->parts[i].collider->part_ = static_cast<int>(i);
        r->rebuild = true;
        c.record_ = nullptr;
    }
    dirty_ = true;
}

void BulletWorld::removeBody(Rigidbody& b) {
    eraseValue(bodies_, &b);
    // The body's colliders lose their record along with it but stay in colliders_, so the next
    // flush() attaches them to a body further up or gives them records of their own.
    if (auto* r = static_cast<Record*>(b.record_)) destroyRecord(*r);
    dirty_ = true;
}

void BulletWorld::bodyChanged(Rigidbody& b) {
    if (auto* r = static_cast<Record*>(b.record_)) r->reconfigure = true;
    dirty_ = true;
}

// Clears the back pointers of the colliders and the body, then frees the record with its shapes
// and object. The reference passed in is dead on return.
void BulletWorld::destroyRecord(Record& r) {
    s_->remove(r);
    for (auto& p : r.parts) p.collider->record_ = nullptr;
    // A trigger's record also names a body, but that body's record_ leads to a different record,
    // so its velocities and link are left alone here.
    if (r.body && r.body->record_ == &r) {
        // Kept so that a body switched off and on again goes on as it was.
        r.body->velocity_ = toGlm(r.object->getLinearVelocity());
        r.body->angularVelocity_ = toGlm(r.object->getAngularVelocity());
        r.body->record_ = nullptr;
    }
    auto& list = s_->records;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &r; }));
}

// Builds the body with an empty shape and leaves it out of the world. The two flags make the same
// flush() fill in the compound after the colliders have joined, then set the mass and add the
// body. The velocities are those destroyRecord() saved, if the body was simulated before.
BulletWorld::Record& BulletWorld::createBody(Rigidbody& b) {
    auto r = std::make_unique<Record>();
    r->body = &b;
    r->kind = b.isKinematic() ? Record::Kind::Kinematic : Record::Kind::Dynamic;
    r->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, r->shape.get());
    info.m_friction = kBulletFriction;
    r->object = std::make_unique<btRigidBody>(info);
    r->object->setUserPointer(r.get());
    r->pose = WorldPose::of(b.transform());
    r->written = toBt(r->pose.position, r->pose.rotation);
    r->object->setWorldTransform(r->written);
    // Bullet derives a kinematic object's velocity from the gap between these two transforms, so
    // they start out equal.
    r->object->setInterpolationWorldTransform(r->written);
    r->object->setLinearVelocity(toBt(b.velocity_));
    r->object->setAngularVelocity(toBt(b.angularVelocity_));
    r->rebuild = true;
    r->reconfigure = true;
    b.record_ = r.get();
    s_->records.push_back(std::move(r));
    return *s_->records.back();
}

namespace {
// The shape stays null here: createColliderRecord() fills it in directly, while a body's part
// waits for rebuildCompound().
BulletWorld::Record::Part makePart(Collider& c) {
    BulletWorld::Record::Part p;
    p.collider = &c;
    p.spec = c.shape();
    p.center = c.center;
    p.scale = WorldPose::of(c.transform()).scale;
    chainOf(c.gameObject(), p.chain);
    return p;
}
}  // namespace

// Makes the Bullet object for a trigger, or for a collider with no simulated body above it. The
// attached body is kept just for triggers, so that the pair filter can tell a trigger from its own
// body.
void BulletWorld::createColliderRecord(Collider& c, Rigidbody* attached) {
    auto r = std::make_unique<Record>();
    r->single = &c;
    r->kind = c.isTrigger ? Record::Kind::Trigger : Record::Kind::Static;
    r->body = c.isTrigger ? attached : nullptr;
    r->parts.push_back(makePart(c));
    Record::Part& p = r->parts.front();
    p.shape = makeShape(p.spec, p.scale);
    // Bullet treats a mass of 0 as immovable and flags the object static.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, p.shape.get());
    info.m_friction = kBulletFriction;
    r->object = std::make_unique<btRigidBody>(info);
    r->object->setUserPointer(r.get());
    int flags = r->object->getCollisionFlags();
    // Bullet still finds contacts for such an object but does not push anything apart, which is
    // what lets gatherContacts() report triggers.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger under a body moves with it: treat it as moving from the start.
    if (r->body) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    r->object->setCollisionFlags(flags);
    r->pose = WorldPose::of(c.transform());
    // The shape is centred on its own origin, so the collider's centre goes into the object's
    // transform, scaled and turned by the pose.
    r->written = toBt(r->pose.apply(c.center), r->pose.rotation);
    r->object->setWorldTransform(r->written);
    r->object->setInterpolationWorldTransform(r->written);
    c.record_ = r.get();
    c.part_ = 0;
    s_->add(*r);
    s_->records.push_back(std::move(r));
}

void BulletWorld::promote(Record& r) {
    // A plain collider that moves becomes kinematic: it pushes bodies and reports contacts.
    s_->remove(r);
    // Nothing clears this flag, so a collider that has moved once stays kinematic until its record
    // is destroyed.
    r.moving = true;
    int flags = r.object->getCollisionFlags();
    r.object->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    s_->add(r);
}

// Makes new shapes for all parts and leaves the record out of the world; configureBody() has to
// follow, as it sets the mass for the new shape and adds the body again.
void BulletWorld::rebuildCompound(Record& r) {
    s_->remove(r);
    const GameObject& bodyObject = r.body->gameObject();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionShape> compoundShape;
    if (r.parts.empty()) {
        compoundShape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.parts.size()));
        for (auto& p : r.parts) {
            p.spec = p.collider->shape();
            p.center = p.collider->center;
            p.scale = WorldPose::of(p.collider->transform()).scale;
            p.relative = relativePose(*p.collider, bodyObject, r.pose.scale);
            p.local = toBt(p.relative.apply(p.center), p.relative.rotation);
            shapes.push_back(makeShape(p.spec, p.scale));
            compound->addChildShape(p.local, shapes.back().get());
        }
        compoundShape = std::move(compound);
    }
    // The object switches to the new compound before the old shapes are freed below, so it does
    // not point at freed memory. The retired shapes can go once the old compound has been
    // replaced.
    r.object->setCollisionShape(compoundShape.get());
    for (size_t i = 0; i < shapes.size(); ++i) r.parts[i].shape = std::move(shapes[i]);
    r.shape = std::move(compoundShape);
    r.retired.clear();
    r.rebuild = false;
    r.reconfigure = true;
}

// Applies the body's settings while it is out of the world and adds it again at the end, because
// Bullet sorts objects by their static and kinematic flags as they are added.
void BulletWorld::configureBody(Record& r) {
    s_->remove(r);
    Rigidbody& rb = *r.body;
    btRigidBody& b = *r.object;
    const bool kinematic = rb.isKinematic();
    r.kind = kinematic ? Record::Kind::Kinematic : Record::Kind::Dynamic;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    // Bullet would make a dynamic body of mass 0 static, so its mass is held at 0.0001 or more.
    const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty shape cannot work out an inertia, and an inertia of 0 would keep the body from
        // turning. On each axis a cube of side 1 has m * (1 + 1) / 12 = m / 6, so a mass of 3
        // gives 0.5.
        if (r.parts.empty()) inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's
        else r.shape->calculateLocalInertia(mass, inertia);
    }
    b.setMassProps(mass, inertia);
    b.updateInertiaTensor();
    const RigidbodyConstraints c = rb.constraints();
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels whatever forces and contacts would add on that axis. setVelocityOf()
    // multiplies by the same factors.
    b.setLinearFactor(btVector3(frozen(c, RC::FreezePositionX) ? 0 : 1, frozen(c, RC::FreezePositionY) ? 0 : 1,
                                frozen(c, RC::FreezePositionZ) ? 0 : 1));
    b.setAngularFactor(btVector3(frozen(c, RC::FreezeRotationX) ? 0 : 1, frozen(c, RC::FreezeRotationY) ? 0 : 1,
                                 frozen(c, RC::FreezeRotationZ) ? 0 : 1));
    // Bullet's damping is the share of speed lost per second, from 0 to 1: at 0.5, half the speed
    // is left after one second.
    b.setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angularDrag(), 0.0f, 1.0f));
    // Without this flag Bullet would put the world's gravity on the body each time it is added,
    // undoing a body that has gravity switched off.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(rb.useGravity() && !kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    if (kinematic) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // Closes the gap between the two transforms, so that a body just made kinematic does not
        // get a velocity from an earlier move.
        b.setInterpolationWorldTransform(b.getWorldTransform());
    } else {
        // Frozen axes hold still whatever velocity the body had.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    }
    r.reconfigure = false;
    s_->add(r);
}

void BulletWorld::flush() {
    // During delivery the flag stays set, so the changes are kept for the first flush afterwards.
    if (!dirty_ || delivering_) return;
    dirty_ = false;
    // Bodies first: the colliders then look for the nearest simulated body above them.
    for (Rigidbody* b : bodies_) {
        auto* r = static_cast<Record*>(b->record_);
        const bool want = b->isActiveAndEnabled();
        if (want && !r) createBody(*b);
        else if (!want && r) destroyRecord(*r);
    }
    // Each collider ends in one of three places: a record of its own when it is a trigger or has
    // no simulated body above it, a part of that body's compound, or nowhere when it is inactive.
    // It is moved only when its present place differs.
    for (Collider* c : colliders_) {
        auto* cur = static_cast<Record*>(c->record_);
        Rigidbody* attached = nullptr;
        Record* wantBody = nullptr;
        bool wantOwn = false;
        if (c->isActiveAndEnabled()) {
            attached = simulatedBodyAbove(*c);
            if (c->isTrigger || !attached) wantOwn = true;
            else wantBody = static_cast<Record*>(attached->record_);
        }
        bool same;
        if (wantOwn)
            same = cur && cur->single == c && (cur->kind == Record::Kind::Trigger) == c->isTrigger &&
                   cur->body == (c->isTrigger ? attached : nullptr);
        else
            same = cur == wantBody;
        if (same) {
            // A new parent can leave the collider in the same record, yet the stored chain must
            // follow; otherwise each sync would find it changed and mark the world dirty again.
            if (cur) chainOf(c->gameObject(), cur->parts[static_cast<size_t>(c->part_)].chain);
            continue;
        }
        if (cur) {
            if (cur->single == c) {
                destroyRecord(*cur);
            } else {
                // Leaves the old compound as in removeCollider(), but the collider stays listed
                // and gets its new place just below.
                cur->retired.push_back(std::move(cur->parts[static_cast<size_t>(c->part_)].shape));
                cur->parts.erase(cur->parts.begin() + c->part_);
                for (size_t i = static_cast<size_t>(c->part_); i < cur->parts.size(); ++i)
                    cur->parts[i].collider->part_ = static_cast<int>(i);
                cur->rebuild = true;
                c->record_ = nullptr;
            }
        }
        if (wantOwn) {
            createColliderRecord(*c, attached);
        } else if (wantBody) {
            wantBody->parts.push_back(makePart(*c));
            c->record_ = wantBody;
            c->part_ = static_cast<int>(wantBody->parts.size()) - 1;
            wantBody->rebuild = true;
        }
    }
    // This runs after all colliders have found their place, so a compound is built once however
    // many came or went. The rebuild comes first because it asks for the reconfigure.
    for (auto& r : s_->records) {
        if (r->rebuild) rebuildCompound(*r);
        if (r->reconfigure) configureBody(*r);
    }
}

// ---- Following the objects.

void BulletWorld::syncPoses() {
    // The records are being walked here, so a change that would create or destroy one is just
    // marked dirty and left to the second flush() in prepare().
    for (auto& r : s_->records) {
        if (r->single) syncCollider(*r);
        else syncBody(*r);
    }
}

void BulletWorld::syncCollider(Record& r) {
    Record::Part& p = r.parts.front();
    Collider& c = *p.collider;
    if (chainChanged(c.gameObject(), p.chain) || c.isTrigger != (r.kind == Record::Kind::Trigger)) dirty_ = true;
    const WorldPose pose = WorldPose::of(c.transform());
    const Collider::Shape spec = c.shape();
    // Taking the object out of the world drops the contacts Bullet cached for the old shape. The
    // old shape is freed only after the object points at the new one.
    if (!(spec == p.spec) || pose.scale != p.scale) {
        s_->remove(r);
        p.spec = spec;
        p.scale = pose.scale;
        auto shape = makeShape(spec, pose.scale);
        r.object->setCollisionShape(shape.get());
        p.shape = std::move(shape);
        s_->add(r);
    }
    if (pose == r.pose && c.center == p.center) return;
    r.pose = pose;
    p.center = c.center;
    r.written = toBt(pose.apply(c.center), pose.rotation);
    r.object->setWorldTransform(r.written);
    // The first move makes a still collider kinematic. Later moves, and those of a trigger under a
    // body, skip this.
    if (!r.isMoving()) promote(r);
    // Bullet is told not to refresh the bounds of resting objects itself, and queries find their
    // candidates by these bounds, so a moved object refreshes its own.
    s_->world.updateSingleAabb(r.object.get());
}

// Moves children inside the existing compound where it can and returns whether any moved. A
// changed shape or scale sets rebuild instead, and a part that became a trigger marks the world
// dirty because it has to leave the compound.
bool BulletWorld::syncParts(Record& r) {
    const GameObject& bodyObject = r.body->gameObject();
    bool moved = false;
    for (size_t i = 0; i < r.parts.size(); ++i) {
        Record::Part& p = r.parts[i];
        Collider& c = *p.collider;
        if (chainChanged(c.gameObject(), p.chain) || c.isTrigger) dirty_ = true;
        const WorldPose rel = relativePose(c, bodyObject, r.pose.scale);
        if (!(c.shape() == p.spec) || rel.scale != p.scale) {
            r.rebuild = true;  // a new shape: rebuilt below
            continue;
        }
        if (rel == p.relative && c.center == p.center) continue;
        p.relative = rel;
        p.center = c.center;
        p.local = toBt(rel.apply(c.center), rel.rotation);
        // The false puts off recomputing the compound's bounds, which is then done once after the
        // loop instead of once per child.
        static_cast<btCompoundShape*>(r.shape.get())->updateChildTransform(static_cast<int>(i), p.local, false);
        moved = true;
    }
    if (moved) static_cast<btCompoundShape*>(r.shape.get())->recalculateLocalAabb();
    return moved;
}

void BulletWorld::syncBody(Record& r) {
    const WorldPose pose = WorldPose::of(r.body->transform());
    const bool bodyMoved = pose != r.pose;
    if (bodyMoved) {
        // Moved by code or animation: a dynamic body jumps there keeping its velocity; a kinematic
        // one travels there (Bullet turns the move into its velocity for the step).
        r.pose = pose;
        r.written = toBt(pose.position, pose.rotation);
        r.object->setWorldTransform(r.written);
        // For a kinematic body the old interpolation transform is left in place: a move of 0.1
        // units before a step of 0.02 s gives a velocity of 5 units per second.
        if (r.kind == Record::Kind::Dynamic) r.object->setInterpolationWorldTransform(r.written);
    }
    const bool partsMoved = syncParts(r);
    // A rebuild would free shapes and take the body out of the world, so during delivery it waits;
    // the flag stays set.
    if (r.rebuild && !delivering_) {
        rebuildCompound(r);
        configureBody(r);
    }
    if ((bodyMoved || partsMoved) && r.inWorld) s_->world.updateSingleAabb(r.object.get());
}

// Hands each body's collected forces to Bullet. A force works through the coming step and is then
// cleared by Bullet, while an impulse changes the velocity at once: an impulse of 3 on a mass of 2
// adds 1.5.
void BulletWorld::applyPendingForces() {
    for (auto& r : s_->records) {
        if (r->single || !r->body) continue;
        Rigidbody& rb = *r->body;
        if (r->kind == Record::Kind::Dynamic) {
            if (rb.pendingForce_ != glm::vec3(0.0f)) r->object->applyCentralForce(toBt(rb.pendingForce_));
            if (rb.pendingImpulse_ != glm::vec3(0.0f)) r->object->applyCentralImpulse(toBt(rb.pendingImpulse_));
        }
        // Kinematic bodies are cleared too, so that forces do not pile up and all act when the
        // body turns dynamic.
        rb.pendingForce_ = rb.pendingImpulse_ = glm::vec3(0.0f);
    }
}

void BulletWorld::writeBack() {
    for (auto& r : s_->records) {
        if (r->kind != Record::Kind::Dynamic) continue;
        const btTransform& t = r->object->getWorldTransform();
        Transform& tr = r->body->transform();
        bool wrote = false;
        // Comparing with the last written value leaves the transform of a resting body untouched.
        if (t.getOrigin() != r->written.getOrigin()) {
            tr.setPosition(toGlm(t.getOrigin()));
            r->written.setOrigin(t.getOrigin());
            wrote = true;
        }
        // Bullet renormalises the rotation every step; ignore turns below float noise so that a
        // body with frozen rotation keeps its authored angles exactly.
        const btQuaternion q = t.getRotation();
        const btQuaternion w = r->written.getRotation();
        // A quaternion and its negative are the same turn, so the dot product counts as unchanged
        // near 1 as well as near -1.
        if (std::abs(std::abs(q.dot(w)) - 1.0f) > 1e-7f || std::abs(q.angleShortestPath(w)) > 1e-5f) {
            tr.setRotation(toGlm(q));
            r->written.setBasis(t.getBasis());
            wrote = true;
        }
        // Stores the pose as the transform now reports it. Otherwise the next syncBody() would
        // take Bullet's own movement for a move by code and set the body's transform again.
        if (wrote) r->pose = WorldPose::of(tr);
    }
}

// ---- Contacts.

void BulletWorld::gatherContacts() {
    contacts_.clear();
    const int manifolds = s_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = s_->dispatcher.getManifoldByIndexInternal(i);
        const auto* ra = static_cast<const Record*>(m->getBody0()->getUserPointer());
        const auto* rb = static_cast<const Record*>(m->getBody1()->getUserPointer());
        if (!ra || !rb) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* ca = ra->colliderAt(pt.m_index0);
            Collider* cb = rb->colliderAt(pt.m_index1);
            // A pair left out here is also missing from the list kept for the next step, so it
            // counts as newly begun when it returns.
            if (!ca || !cb || ca == cb || !ca->isActiveAndEnabled() || !cb->isActiveAndEnabled()) continue;
            const bool swap = idLess(cb->id(), ca->id());
            Collider* lo = swap ? cb : ca;
            Collider* hi = swap ? ca : cb;
            auto it = std::find_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return k.a.id() == lo->id() && k.b.id() == hi->id(); });
            if (it == contacts_.end()) {
                Contact k;
                k.a = lo;
                k.b = hi;
                k.trigger = ra->kind == Record::Kind::Trigger || rb->kind == Record::Kind::Trigger;
                contacts_.push_back(std::move(k));
                it = contacts_.end() - 1;
            }
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = toGlm(pt.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            // After a swap lo sits on body 1, so the flip keeps the normal pointing from
            // otherCollider towards thisCollider.
            cp.normal = swap ? -normal : normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = lo;
            cp.otherCollider = hi;
            it->points.push_back(cp);
        }
    }
    std::vector<std::pair<ObjectId, ObjectId>> now;
    now.reserve(contacts_.size());
    auto less = [](const std::pair<ObjectId, ObjectId>& x, const std::pair<ObjectId, ObjectId>& y) {
        if (x.first != y.first) return idLess(x.first, y.first);
        return idLess(x.second, y.second);
    };
    for (Contact& k : contacts_) {
        const std::pair<ObjectId, ObjectId> key{k.a.id(), k.b.id()};
        // A pair touching in steps 1 and 2, apart in step 3 and touching again in step 4 has began
        // set in steps 1 and 4.
        k.began = !std::binary_search(s_->previous.begin(), s_->previous.end(), key, less);
        now.push_back(key);
    }
    // The binary search in the next step needs this order, and contacts_ is in the order Bullet
    // found the points.
    std::sort(now.begin(), now.end(), less);
    s_->previous.swap(now);
}

// ---- Stepping.

void BulletWorld::prepare() {
    // flush() goes first so that newly enabled objects have records to sync.
    flush();
    syncPoses();
    if (dirty_ && !delivering_) {  // something was re-parented or switched kind
        flush();
        syncPoses();
    }
}

void BulletWorld::step(float dt) {
    prepare();
    // Forces come after prepare(), which may have just created the body they are waiting for.
    applyPendingForces();
    // With 0 sub-steps Bullet advances by exactly dt in one go instead of cutting the time into
    // fixed steps of its own.
    s_->world.stepSimulation(dt, 0);
    // Fresh bounds for the queries that run before the next step.
    s_->world.updateAabbs();
    writeBack();
    gatherContacts();
    syncedFrame_ = Time::frameCount();
}

void BulletWorld::syncForQueries() {
    // After the first sync in a frame, later queries reuse it. An object that code moves in
    // between is seen at the next frame or step, or once something marks the world dirty.
    if (syncedFrame_ == Time::frameCount() && !dirty_) return;
    prepare();
    syncedFrame_ = Time::frameCount();
}

void BulletWorld::clearContacts() {
    contacts_.clear();
    // With the old pairs forgotten, colliders that still touch count as newly begun in the next
    // step.
    s_->previous.clear();
}

// ---- Queries.

namespace {

// Collects the colliders that touch the probe. Bullet calls it once per contact point, so a
// collider already in the list is skipped.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, std::vector<Collider*>& out)
        : probe(probe), mask(mask), out(out) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces, not an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can come as either of the two objects, so the other one is found by address,
        // together with the index on its side.
        const bool otherFirst = w0->getCollisionObject() != probe;
        const btCollisionObject* other = otherFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        const auto* rec = static_cast<const BulletWorld::Record*>(other->getUserPointer());
        if (!rec) return 0;
        Collider* c = rec->colliderAt(otherFirst ? index0 : index1);
        if (c && accepts(*c, mask) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    uint32_t mask;
    std::vector<Collider*>& out;
};

}  // namespace

namespace {

// Bullet's broadphase picks the objects whose bounds the ray crosses; test() then works out the
// exact hit on each shape, and the nearest is kept.
struct RayGather : btBroadphaseRayCallback {
    RayGather(const btVector3& from, const btVector3& dir, float reach, uint32_t mask)
        : from(from), dir(dir), reach(reach), mask(mask) {
        for (int i = 0; i < 3; ++i) {
            // The bounds test multiplies by the inverse direction, and a huge value stands in
            // where a component is 0. Straight down, (0, -1, 0), gives (huge, -1, huge) with the
            // signs 0, 1, 0.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* rec = static_cast<const BulletWorld::Record*>(obj->getUserPointer());
        if (!rec) return true;
        const btTransform& xf = obj->getWorldTransform();
        if (rec->single) {
            test(rec->parts.front(), xf);
        } else {
            for (const auto& p : rec->parts) test(p, xf * p.local);
        }
        // Candidates do not come in order of distance, so the search goes on after a hit.
        return true;
    }

    void test(const BulletWorld::Record::Part& p, const btTransform& xf) {
        // A part that joined a body has no shape until the compound is rebuilt.
        if (!p.shape || !accepts(*p.collider, mask)) return;
        const glm::vec3 o = toGlm(xf.invXform(from));
        // The transposed basis is the inverse rotation. No scale is involved, so distances in the
        // shape's frame equal world distances and can be compared between shapes.
        const glm::vec3 d = toGlm(xf.getBasis().transpose() * dir);
        std::optional<ShapeHit> found;
        if (p.spec.kind == Collider::Kind::Box) {
            const auto* box = static_cast<const btBoxShape*>(p.shape.get());
            // Bullet stores a box shrunk by its collision margin; adding the margin back gives the
            // full size.
            found = rayBox(o, d, toGlm(box->getHalfExtentsWithMargin()));
        } else if (p.spec.kind == Collider::Kind::Sphere) {
            found = raySphere(o, d, static_cast<const btSphereShape*>(p.shape.get())->getRadius());
        } else {
            const auto* capsule = static_cast<const btCapsuleShape*>(p.shape.get());
            found = rayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius());
        }
        if (found && found->distance <= best) hit(*p.collider, found->distance, xf.getBasis() * toBt(found->normal));
    }

    void hit(Collider& c, float t, const btVector3& n) {
        if (t > best) return;
        best = t;
        collider = &c;
        normal = n;
    }

    btVector3 from, dir;
    float reach;
    uint32_t mask;
    // Starts at the full reach, which is declared above and so already set, and shrinks with each
    // nearer hit. A hit at exactly the reach still counts.
    float best = reach;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

}  // namespace

RaycastHit BulletWorld::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit out;
    const float len = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || layerMask == 0) return out;
    syncForQueries();
    const glm::vec3 dir = ray.direction / len;
    // An infinite distance is cut to 100000, because infinity times a direction component of 0
    // would make the ray's end NaN.
    const float reach = std::min(maxDistance, 100000.0f);
    const btVector3 from = toBt(ray.origin);
    RayGather cb(from, toBt(dir), reach, layerMask);
    s_->broadphase.rayTest(from, from + toBt(dir) * reach, cb);
    if (!cb.collider) return out;
    out.collider = cb.collider;
    out.distance = cb.best;
    out.point = ray.origin + dir * cb.best;
    out.normal = glm::normalize(toGlm(cb.normal));
    return out;
}

std::vector<Collider*> BulletWorld::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    if (!(radius > 0.0f) || layerMask == 0) return out;
    syncForQueries();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    // The probe is never added to the world; contactTest() just compares it with what is there.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback cb(&probe, layerMask, out);
    s_->world.contactTest(&probe, cb);
    return out;
}

void BulletWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    s_->world.setGravity(toBt(g));
    // Bodies ignore the world's gravity because of the flag set in configureBody(), so those that
    // use gravity are given the new value one by one.
    for (auto& r : s_->records)
        if (r->kind == Record::Kind::Dynamic && r->body->useGravity()) r->object->setGravity(toBt(g));
}

bool BulletWorld::velocityOf(const Rigidbody& b, glm::vec3& linear, glm::vec3& angular) const {
    const auto* r = static_cast<const Record*>(b.record_);
    // Without a record there is nothing to read, and the two outputs keep what they held.
    if (!r) return false;
    linear = toGlm(r->object->getLinearVelocity());
    angular = toGlm(r->object->getAngularVelocity());
    return true;
}

void BulletWorld::setVelocityOf(Rigidbody& b, const glm::vec3* linear, const glm::vec3* angular) {
    auto* r = static_cast<Record*>(b.record_);
    if (!r) return;
    // Frozen axes stay at rest: with X frozen, a velocity of (3, 1, 0) becomes (0, 1, 0). A null
    // pointer leaves that velocity as it is.
    if (linear) r->object->setLinearVelocity(toBt(*linear) * r->object->getLinearFactor());
    if (angular) r->object->setAngularVelocity(toBt(*angular) * r->object->getAngularFactor());
}

}  // namespace ph
