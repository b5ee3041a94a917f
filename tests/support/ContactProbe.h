#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/physics/Collision.h"

namespace test {

/// A behaviour that records the physics and touch callbacks its object receives.
class ContactProbe : public ph::Behaviour {
public:
    struct Event {
        std::string kind;   // enter, stay, trigger, trigger2D, down, drag, up
        std::string other;  // the other collider's object
        std::vector<ph::ContactPoint> contacts;
        bool otherHasBody = false;
        glm::vec3 otherVelocity{0.0f};
        glm::vec2 otherVelocity2D{0.0f};
        uint64_t frame = 0;
    };
    std::vector<Event> events;
    bool disableOtherOnEnter = false;  ///< switches the other collider off in onCollisionEnter
    bool destroyOtherOnEnter = false;  ///< destroys the other collider's object on entering contact

    void fields(ph::Fields& f) override;
    [[nodiscard]] int count(const std::string& kind) const;
    [[nodiscard]] std::vector<const Event*> of(const std::string& kind) const;

    void onCollisionEnter(const ph::Collision& c) override;
    void onCollisionStay(const ph::Collision& c) override;
    void onTriggerEnter(ph::Collider& other) override;
    void onTriggerEnter2D(ph::Collider2D& other) override;
    void onMouseDown() override { record("down"); }
    void onMouseDrag() override { record("drag"); }
    void onMouseUp() override { record("up"); }

private:
    void record(const std::string& kind);
    void record(const std::string& kind, Event e);
};

/// Registers ContactProbe under "ContactProbe" (once).
void registerContactProbe();

/// A scene object: name, world position, components, optional layer and children.
ph::Value object(const std::string& name, glm::vec3 position, ph::Value components = ph::Value::array(),
                 int layer = 0, ph::Value children = ph::Value::array());
/// A component entry with fields.
ph::Value component(const std::string& type, ph::Value fields = ph::Value::object());
/// The main camera at (0, 0, -10) looking along +z.
ph::Value mainCamera(bool orthographic = false);
ph::Value vec(glm::vec3 v);

}  // namespace test
