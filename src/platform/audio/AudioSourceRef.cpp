/*
 * Converts an AudioSourceRef between its content form and a live handle. Reading checks the shape
 * of the value at once but leaves the lookup to a deferred callback, where pick() chooses the
 * source on the resolved object. Writing turns the live source back into an object reference plus
 * its position among that object's sources.
 */
#include "platform/audio/AudioSourceRef.h"

#include <algorithm>

#include "platform/core/Json.h"

namespace ph {

namespace {

constexpr const char* kForm = "an audio source is PATH or {\"object\": PATH, \"index\": N} or {\"object\": PATH, \"name\": NAME}";

// The chosen source on a resolved object, or nullptr with the reason.
AudioSource* pick(GameObject& obj, int index, const std::string& name, std::string& why) {
    const std::vector<AudioSource*> sources = obj.getComponents<AudioSource>();
    if (sources.empty()) {
        why = "object " + obj.path() + " has no AudioSource";
        return nullptr;
    }
    // A given name decides alone, and the first source that carries it wins, so a duplicate
    // further on is not reached.
    if (!name.empty()) {
        for (AudioSource* s : sources)
            if (s->sourceName() == name) return s;
        why = "object " + obj.path() + " has no AudioSource named \"" + name + "\"";
        return nullptr;
    }
    // read() has already refused negative indexes, so only the upper end is tested: with two
    // sources, 1 passes and 2 is an error.
    if (index >= static_cast<int>(sources.size())) {
        why = "object " + obj.path() + " has " + std::to_string(sources.size()) + " AudioSource(s), no index " +
              std::to_string(index);
        return nullptr;
    }
    return sources[static_cast<size_t>(index)];
}

}  // namespace

void FieldTraits<AudioSourceRef>::read(const Value& v, AudioSourceRef& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        out.source.reset();
        return;
    }
    Value path;
    int index = 0;
    std::string name;
    if (v.is_string()) {
        path = v;
    } else if (v.is_object()) {
        for (auto& [key, _] : v.items())
            if (key != "object" && key != "index" && key != "name") return ctx.error(std::string(kForm) + " (unknown key \"" + key + "\")");
        if (!v.contains("object")) return ctx.error(kForm);
        path = v["object"];
        if (v.contains("index") && v.contains("name")) return ctx.error("give \"index\" or \"name\", not both");
        if (v.contains("index")) {
            if (!v["index"].is_number_integer() || v["index"].get<int>() < 0)
                return ctx.error("\"index\" is a whole number from 0");
            index = v["index"].get<int>();
        }
        if (v.contains("name")) {
            if (!v["name"].is_string()) return ctx.error("\"name\" is a string");
            name = v["name"].get<std::string>();
        }
    } else {
        return ctx.error(kForm);
    }
    if (!path.is_string() && !path.is_object()) return ctx.error(kForm);
    // The callback copies index and name, as these locals are gone once read() returns, but holds
    // out and ctx by reference, so both must live until the path is resolved.
    ctx.deferReference(path, [&out, &ctx, index, name](GameObject& obj) {
        std::string why;
        out.source = Handle<AudioSource>(pick(obj, index, name, why));
        if (!out.source) ctx.error(why);
    });
}

void FieldTraits<AudioSourceRef>::write(const AudioSourceRef& ref, Value& out, FieldWriteContext& ctx) {
    AudioSource* s = ref.get();
    if (!s) {
        out = nullptr;
        return;
    }
    // The index is worked out from the object's present sources, so the second one is written as
    // 1, even if the reference was read by name.
    const std::vector<AudioSource*> sources = s->gameObject().getComponents<AudioSource>();
    const auto at = std::find(sources.begin(), sources.end(), s) - sources.begin();
    out = Value::object();
    ctx.reference(&s->gameObject(), out["object"]);
    out["index"] = at;
}

}  // namespace ph
