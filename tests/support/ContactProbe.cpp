/*
 * Records the callbacks an object receives, in order of arrival, and builds the scene values that
 * place such a probe in a test. The contact callbacks fill an Event from the other object and hand
 * it to record(), which adds the kind and frame; tests read the list through count() and of(). Two
 * fields can also make the probe switch off or destroy what it touches. registerContactProbe() has
 * to run before a scene can name the component.
 */
#include "support/ContactProbe.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace test {

void ContactProbe::fields(ph::Fields& f) {
    f("disableOtherOnEnter", disableOtherOnEnter)("destroyOtherOnEnter", destroyOtherOnEnter);
}

int ContactProbe::count(const std::string& kind) const { return static_cast<int>(of(kind).size()); }

// The pointers lead into events, so use them before another callback is recorded: a growing vector
// may move its elements.
std::vector<const ContactProbe::Event*> ContactProbe::of(const std::string& kind) const {
    std::vector<const Event*> out;
    for (auto& e : events)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

void ContactProbe::record(const std::string& kind) { record(kind, Event{}); }

void ContactProbe::record(const std::string& kind, Event e) {
    e.kind = kind;
    e.frame = ph::Time::frameCount();
    events.push_back(std::move(e));
}

namespace {
// Keeps the other object's name and velocity as copies, so the event can still be read after that
// object is destroyed. Without a body the velocity stays zero, and otherHasBody tells this apart
// from a body at rest.
ContactProbe::Event fromCollision(const ph::Collision& c) {
    ContactProbe::Event e;
    e.other = c.gameObject->name();
    e.contacts = c.contacts;
    e.otherHasBody = c.rigidbody != nullptr;
    if (c.rigidbody) e.otherVelocity = c.rigidbody->velocity();
    return e;
}
}  // namespace

void ContactProbe::onCollisionEnter(const ph::Collision& c) {
    // Recorded before the other object is disabled or destroyed, while its name and velocity can
    // still be read.
    record("enter", fromCollision(c));
    if (disableOtherOnEnter) c.collider->setEnabled(false);
    if (destroyOtherOnEnter) ph::Engine::get().world().destroy(*c.gameObject);
}

void ContactProbe::onCollisionStay(const ph::Collision& c) { record("stay", fromCollision(c)); }

void ContactProbe::onTriggerEnter(ph::Collider& other) {
    Event e;
    e.other = other.gameObject().name();
    if (auto* rb = other.attachedRigidbody()) {
        e.otherHasBody = true;
        e.otherVelocity = rb->velocity();
    }
    record("trigger", std::move(e));
}

// Acts on destroyOtherOnEnter only; onTriggerEnter() records and leaves the other object alone.
void ContactProbe::onTriggerEnter2D(ph::Collider2D& other) {
    Event e;
    e.other = other.gameObject().name();
    if (auto* rb = other.attachedRigidbody()) {
        e.otherHasBody = true;
        e.otherVelocity2D = rb->velocity();
    }
    record("trigger2D", std::move(e));
    if (destroyOtherOnEnter) ph::Engine::get().world().destroy(other.gameObject());
}

void registerContactProbe() { ph::ComponentRegistry::global().add<ContactProbe>("ContactProbe"); }

ph::Value vec(glm::vec3 v) { return ph::Value::array({v.x, v.y, v.z}); }

ph::Value object(const std::string& name, glm::vec3 position, ph::Value components, int layer, ph::Value children) {
    return {{"name", name}, {"position", vec(position)}, {"layer", layer}, {"components", components},
            {"children", children}};
}

ph::Value component(const std::string& type, ph::Value fields) { return {{"type", type}, {"fields", fields}}; }

ph::Value mainCamera(bool orthographic) {
    ph::Value cam = object("Main Camera", {0, 0, -10},
                           {component("Camera", {{"orthographic", orthographic}, {"orthographicSize", 5}})});
    cam["tag"] = "MainCamera";
    return cam;
}

}  // namespace test
