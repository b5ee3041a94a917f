#pragma once
// Component types that only the fuzz targets register: between them they declare a field of every
// kind content can set, and methods of every argument kind a binding can call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Camera.h"

namespace fuzz {

/// A behaviour that content can wire up: its bindings fire every frame, and its methods change
/// the tree the way game code does (hide, destroy, clone, re-parent).
class FuzzProbe : public ph::Behaviour {
public:
    std::string label;
    int count = 0;
    float speed = 1.0f;
    bool flag = false;
    glm::vec2 point{10.0f, 20.0f};
    ph::Handle<ph::GameObject> target;
    ph::Handle<FuzzProbe> other;
    std::vector<ph::Handle<ph::GameObject>> targets;
    ph::Binding onPress;
    std::vector<ph::Binding> onEvery;
    bool offersPoint = true;

    void fields(ph::Fields& f) override {
        f("label", label)("count", count)("speed", speed)("flag", flag)("point", point)("target", target);
        f("other", other)("targets", targets)("onPress", onPress)("onEvery", onEvery)("offersPoint", offersPoint);
    }
    void methods(ph::MethodTable& m) override {
        m.add("Ping", &FuzzProbe::Ping).add("Count", &FuzzProbe::Count).add("Speed", &FuzzProbe::Speed);
        m.add("Flag", &FuzzProbe::Flag).add("Say", &FuzzProbe::Say).add("Follow", &FuzzProbe::Follow);
        m.add("Hide", &FuzzProbe::Hide).add("Vanish", &FuzzProbe::Vanish).add("Copy", &FuzzProbe::Copy);
        m.add("Adopt", &FuzzProbe::Adopt);
    }
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override {
        return offersPoint ? std::optional<glm::vec2>(point) : std::nullopt;
    }

    void update() override {
        if (++frames_ > 3) return;  // a few rounds: clones of clones must not grow without end
        onPress.call();
        for (auto& b : onEvery) b.call();
        if (other) other->count += count;
        for (auto& t : targets)
            if (t) t->transform().translate(glm::vec3(speed, 0.0f, 0.0f));
    }

    void Ping() { ++count; }
    void Count(int n) { count += n; }
    void Speed(float s) { speed = s; }
    void Flag(bool b) { flag = b; }
    void Say(std::string s) { label = std::move(s); }
    void Follow(ph::GameObject* o) { target = o; }
    void Hide() { gameObject().setActive(!gameObject().activeSelf()); }
    void Vanish() { ph::Engine::get().world().destroy(gameObject()); }
    void Copy() { ph::Engine::get().scenes().clone(gameObject()); }
    void Adopt() {
        if (ph::GameObject* t = target.get()) t->setParent(&gameObject());
    }

private:
    int frames_ = 0;
};

/// A plain component with one field of each remaining kind (sizes, signs, lists of lists).
class FieldZoo : public ph::Component {
public:
    int8_t tiny = 0;
    uint8_t byte = 0;
    uint16_t port = 0;
    uint32_t mask = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    double precise = 0.0;
    std::string text;
    glm::vec3 where{0.0f};
    glm::vec4 rect{0.0f};
    ph::Color tint;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<glm::vec2> path;
    std::vector<ph::Color> palette;
    std::vector<std::vector<int>> grid;
    ph::Handle<ph::Camera> camera;
    ph::Handle<FuzzProbe> probe;
    std::vector<ph::Handle<FuzzProbe>> probes;
    std::vector<ph::Binding> calls;

    void fields(ph::Fields& f) override {
        f("tiny", tiny)("byte", byte)("port", port)("mask", mask)("big", big)("huge", huge)("precise", precise);
        f("text", text)("where", where)("rect", rect)("tint", tint)("weights", weights)("names", names);
        f("path", path)("palette", palette)("grid", grid)("camera", camera)("probe", probe)("probes", probes);
        f("calls", calls);
    }
};

}  // namespace fuzz
