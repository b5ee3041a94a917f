// Scene and template files: any text becomes either objects or error lines, never a crash.
// The input is a scene file ({"objects": [...]}); templates it instantiates may come with it under
// "templates" ({"NAME": {...}}, which a scene file ignores), and two fixed ones are always there.
// A scene that loads without errors must clone to an equal tree and run a few frames.
#include <bit>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Content.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace {

using ph::GameObject;
using ph::Value;

// References written relative to the tree being described, so a clone and its source read alike.
class RelativeRefs final : public ph::FieldWriteContext {
public:
    explicit RelativeRefs(const GameObject& root) : root_(root) {}
    void reference(const GameObject* target, Value& out) override {
        out = Value::object();
        if (!target) {
            out = nullptr;
        } else if (!target->isDescendantOf(root_)) {
            out["out"] = Value::array({target->id().index, target->id().generation});
        } else {
            Value path = Value::array();
            for (const GameObject* o = target; o != &root_; o = o->parent())
                for (size_t i = 0; i < o->parent()->childCount(); ++i)
                    if (o->parent()->child(i) == o) path.insert(path.begin(), i);
            out["in"] = std::move(path);
        }
    }

private:
    const GameObject& root_;
};

// Floats by their bits: NaN compares equal to itself and -0 differs from 0.
Value bits(const float* v, int n) {
    Value out = Value::array();
    for (int i = 0; i < n; ++i) out.push_back(std::bit_cast<uint32_t>(v[i]));
    return out;
}

Value describe(const GameObject& o, RelativeRefs& refs) {
    const auto& t = o.transform();
    const glm::vec3 p = t.localPosition(), s = t.localScale(), e = t.localEulerAngles();
    const glm::quat q = t.localRotation();
    const float r[4] = {q.x, q.y, q.z, q.w};
    Value j = {{"name", o.name()}, {"tag", o.tag()},          {"layer", o.layer()},  {"active", o.activeSelf()},
               {"position", bits(&p.x, 3)}, {"scale", bits(&s.x, 3)}, {"euler", bits(&e.x, 3)}, {"rotation", bits(r, 4)}};
    Value comps = Value::array();
    for (auto& c : o.components()) {
        Value entry = {{"type", c->typeName()}, {"enabled", c->enabled()}};
        ph::ContentLoader::writeFields(*c, refs, entry["fields"]);
        comps.push_back(std::move(entry));
    }
    j["components"] = comps;
    Value kids = Value::array();
    for (auto& ch : o.children()) kids.push_back(describe(*ch, refs));
    j["children"] = kids;
    return j;
}

Value describe(const GameObject& root) {
    RelativeRefs refs(root);
    return describe(root, refs);
}

void addTemplates(ph::Content& content, const Value& scene) {
    // Their references are pending when an instance overrides them: the case that once freed a list.
    content.addTemplate("Pad", {{"components", {{{"type", "FuzzProbe"},
                                                 {"fields", {{"label", "pad"}, {"target", "Knob"}, {"targets", {"Knob", ""}},
                                                             {"onPress", {{"target", ""}, {"method", "Ping"}}}}}}}},
                                {"children", {{{"name", "Knob"}, {"components", {{{"type", "FieldZoo"}}}}}}}});
    content.addTemplate("Rig", {{"children", {{{"name", "Eye"}, {"template", "Pad"}},
                                              {{"name", "Lens"}, {"components", {{{"type", "Camera"}}}}}}}});
    if (!scene.is_object() || !scene.contains("templates") || !scene["templates"].is_object()) return;
    for (auto& [name, templ] : scene["templates"].items()) content.addTemplate(name, templ);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ph::Engine& engine = fuzz::engine();
    const Value scene = Value::parse(data, data + size, nullptr, false);
    if (scene.is_discarded()) return 0;

    ph::Content content;
    content.initEmpty();
    addTemplates(content, scene);
    ph::ContentLoader loader(content);
    auto roots = loader.buildSceneFrom(scene, "<fuzz>");
    for (auto& e : loader.errors()) {
        FUZZ_CHECK(!e.empty(), "an empty error line");
        if (fuzz::verbose()) std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!loader.errors().empty()) {
        FUZZ_CHECK(roots.empty(), "a scene with errors still gave objects");
        return 0;
    }

    // A clone carries every field, and references inside the copy point into the copy.
    for (auto& root : roots) {
        ph::ContentLoader cloner(content);
        auto copy = cloner.cloneTree(*root);
        FUZZ_CHECK(copy && cloner.errors().empty(),
                   "a loaded tree does not clone: " + (cloner.errors().empty() ? "" : cloner.errors().front()));
        FUZZ_CHECK(describe(*copy) == describe(*root), "a clone differs from its source: " + describe(*root).dump() +
                                                           " vs " + describe(*copy).dump());
    }

    engine.world().adoptAll(std::move(roots));
    fuzz::runFrames(3);
    fuzz::resetWorld();
    return 0;
}
