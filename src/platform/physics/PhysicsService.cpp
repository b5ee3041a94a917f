/*
 * Steps the 3D and 2D worlds, then turns the contacts they gathered into calls on behaviours.
 * deliver() walks both lists, resolves the handles of each pair, and has tellObjectsOf() inform
 * the objects on either side. Delivery starts only after both worlds have stepped, so callbacks
 * see the results of both.
 */
#include "platform/physics/PhysicsService.h"

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace ph {

PhysicsService::PhysicsService()
    : world3D_(std::make_unique<BulletWorld>()), world2D_(std::make_unique<Box2DWorld>()) {}

PhysicsService::~PhysicsService() = default;

void PhysicsService::onSceneLoading(const Value&) {
    world3D_->clearContacts();
    world2D_->clearContacts();
}

void PhysicsService::fixedStep(float dt) {
    world3D_->step(dt);
    world2D_->step(dt);
    deliver();
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's when that is another.
std::vector<Handle<GameObject>> listenersOf(Component& c) {
    // Handles, because a callback on the first object may destroy the second before its turn.
    std::vector<Handle<GameObject>> out{&c.gameObject()};
    Component* body = nullptr;
    if (auto* c3 = dynamic_cast<Collider*>(&c)) body = c3->attachedRigidbody();
    else if (auto* c2 = dynamic_cast<Collider2D*>(&c)) body = c2->attachedRigidbody();
    // A body on the collider's own object is left out, or that object would be told twice.
    if (body && &body->gameObject() != &c.gameObject()) out.emplace_back(&body->gameObject());
    return out;
}

// A collider without a body counts as at rest.
glm::vec3 velocityOf(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : glm::vec3(0.0f);
}

Collision collisionFor(Collider& self, Collider& other, const std::vector<ContactPoint>& points, bool flip) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = &other.gameObject();
    // With self moving at (2, 0, 0) and other at (-1, 0, 0), self is told (3, 0, 0) and, in the
    // flipped call, other is told (-3, 0, 0).
    col.relativeVelocity = velocityOf(self) - velocityOf(other);
    col.contacts.reserve(points.size());
    for (ContactPoint p : points) {
        // Stored normals point from b towards a, which suits a as receiver; for b they are
        // reversed. p is a copy, so the contact's own points stay unchanged.
        if (flip) p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
        col.contacts.push_back(p);
    }
    return col;
}

}  // namespace

void PhysicsService::tellObjectsOf(Component& receiver, const std::function<void(Behaviour&)>& call,
                                   const char* name) {
    for (auto& objHandle : listenersOf(receiver)) {
        GameObject* obj = objHandle.get();
        if (!obj) continue;
        // Gathered before any call, since a callback may add or remove components and upset a walk
        // over the live list.
        std::vector<Handle<Behaviour>> targets;
        for (auto& c : obj->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
        for (auto& h : targets) {
            Behaviour* b = h.get();
            // Tested just before each call, as an earlier callback may have destroyed or disabled
            // this behaviour.
            if (!b || !b->isActiveAndEnabled()) continue;
            Engine::get().callGuarded(*b, name, [&] { call(*b); });
        }
    }
}

void PhysicsService::deliverContact(const BulletWorld::Contact& k) {
    Collider* a = k.a.get();
    Collider* b = k.b.get();
    if (!a || !b) return;
    if (k.trigger) {
        // Triggers report only the step in which the touch begins.
        if (!k.began) return;
        tellObjectsOf(*a, [b](Behaviour& x) { x.onTriggerEnter(*b); }, "onTriggerEnter");
        tellObjectsOf(*b, [a](Behaviour& x) { x.onTriggerEnter(*a); }, "onTriggerEnter");
        return;
    }
    const char* name = k.began ? "onCollisionEnter" : "onCollisionStay";
    // Both views are built before any callback runs, so velocities changed by a's listeners do not
    // alter what b's listeners are told.
    const Collision forA = collisionFor(*a, *b, k.points, false);
    const Collision forB = collisionFor(*b, *a, k.points, true);
    const bool began = k.began;
    tellObjectsOf(*a, [&](Behaviour& x) { began ? x.onCollisionEnter(forA) : x.onCollisionStay(forA); }, name);
    tellObjectsOf(*b, [&](Behaviour& x) { began ? x.onCollisionEnter(forB) : x.onCollisionStay(forB); }, name);
}

void PhysicsService::deliver() {
    // Both worlds are held for the whole delivery, because a 3D callback may change 2D objects and
    // the other way round.
    world3D_->setDelivering(true);
    world2D_->setDelivering(true);
    // Copies: a callback may run a query, which must not disturb the lists being walked.
    const std::vector<BulletWorld::Contact> contacts = world3D_->contacts();
    const std::vector<Box2DWorld::TriggerEntry> entries = world2D_->entries();
    for (const auto& k : contacts) deliverContact(k);
    for (const auto& e : entries) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        // If either collider is gone by now, neither side hears of the pair.
        if (!a || !b) continue;
        tellObjectsOf(*a, [b](Behaviour& x) { x.onTriggerEnter2D(*b); }, "onTriggerEnter2D");
        tellObjectsOf(*b, [a](Behaviour& x) { x.onTriggerEnter2D(*a); }, "onTriggerEnter2D");
    }
    world3D_->setDelivering(false);
    world2D_->setDelivering(false);
}

}  // namespace ph
