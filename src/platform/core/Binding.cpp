/*
 * Connects a target object and a method name, as read from JSON, to a behaviour that offers the
 * method. The receiver is searched for anew on each call, so nothing is cached that a change of
 * components could make stale.
 */
#include "platform/core/Binding.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

Behaviour* Binding::receiver() const {
    GameObject* obj = target.get();
    if (!obj) return nullptr;
    // The first behaviour in component order that has the method wins; later ones are not called.
    for (auto& c : obj->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->hasMethod(method)) return b;
    return nullptr;
}

bool Binding::call() const {
    Behaviour* b = receiver();
    if (!b) {
        Engine::get().log().debug("binding to \"" + method + "\" has no receiver");
        return false;
    }
    Engine::get().callGuarded(*b, method.c_str(), [&] { b->callMethod(method, arg ? *arg : Value()); });
    // True means a receiver was found, whatever happened inside the guarded call.
    return true;
}

void FieldTraits<Binding>::read(const Value& v, Binding& out, FieldReadContext& ctx) {
    if (!v.is_object() || !v.contains("method") || !v["method"].is_string())
        return ctx.error("a binding is {\"target\": PATH, \"method\": NAME, \"arg\": VALUE}");
    for (auto& [key, _] : v.items())
        if (key != "target" && key != "method" && key != "arg") return ctx.error("unknown binding key \"" + key + "\"");
    out.method = v["method"].get<std::string>();
    out.arg = v.contains("arg") ? std::make_shared<const Value>(v["arg"]) : nullptr;
    const Value target = v.contains("target") ? v["target"] : Value();
    FieldTraits<Handle<GameObject>>::read(target, out.target, ctx);
    if (target.is_null()) return;
    // Checked once the target is resolved, with the whole tree built.
    ctx.deferReference(target, [&out, &ctx](GameObject&) {
        if (!out.receiver()) ctx.error("no behaviour on " + out.target->path() + " has the method \"" + out.method + "\"");
    });
}

void FieldTraits<Binding>::write(const Binding& b, Value& out, FieldWriteContext& ctx) {
    out = Value::object();
    FieldTraits<Handle<GameObject>>::write(b.target, out["target"], ctx);
    out["method"] = b.method;
    // A null argument can be left out, because call() passes a null Value when there is none.
    if (b.arg && !b.arg->is_null()) out["arg"] = *b.arg;
}

}  // namespace ph
