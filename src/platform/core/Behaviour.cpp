/*
 * Lets game logic call methods and start coroutine-like routines by name. Each name is looked up
 * in a table kept per concrete type; delayed calls then go to the engine's scheduler and routines
 * to its routine runner, both tagged with this behaviour so they can be cancelled by owner. An
 * unknown name gives a debug log line and a false or empty result.
 */
#include "platform/core/Behaviour.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {

Behaviour::~Behaviour() = default;

const MethodTable& Behaviour::methodTable() const {
    // One table per concrete type, filled by the first instance that asks.
    static std::unordered_map<std::type_index, MethodTable> tables;
    // typeid on the dereferenced object gives its dynamic type, so a base and its derived class
    // get separate tables. The table is shared by all instances of the type, so methods() must not
    // register names that depend on one object's state.
    const std::type_index key(typeid(*this));
    auto it = tables.find(key);
    if (it != tables.end()) return it->second;
    MethodTable table;
    const_cast<Behaviour*>(this)->methods(table);
    // References to unordered_map elements survive rehashing, so tables handed out earlier stay
    // valid when new types are added.
    return tables.emplace(key, std::move(table)).first->second;
}

bool Behaviour::hasMethod(const std::string& method) const { return methodTable().has(method); }

bool Behaviour::callMethod(const std::string& method) { return callMethod(method, Value()); }

bool Behaviour::callMethod(const std::string& method, const Value& arg) {
    const MethodTable& t = methodTable();
    if (auto* call = t.findCall(method)) {
        (*call)(*this, arg);
        return true;
    }
    // A plain call wins over a routine of the same name. True here means the name was found: on an
    // inactive object the routine is not started, yet the result is still true.
    if (t.findRoutine(method)) {
        startRoutine(method, arg);
        return true;
    }
    Engine::get().log().debug(typeName() + " on " + gameObject().path() + " has no method \"" + method + "\"");
    return false;
}

void Behaviour::invoke(const std::string& method, float delay) {
    Engine::get().scheduler().schedule(*this, method, Time::time() + delay, -1.0f);
}

void Behaviour::invokeRepeating(const std::string& method, float delay, float rate) {
    // The rate stays positive, since invoke passes -1 for a call that does not repeat; a rate of 0
    // becomes 0.0001 seconds.
    Engine::get().scheduler().schedule(*this, method, Time::time() + delay, rate > 0.0f ? rate : 0.0001f);
}

// A null name, as in the overload below, matches every name.
void Behaviour::cancelInvoke(const std::string& method) { Engine::get().scheduler().cancel(*this, &method); }
void Behaviour::cancelInvoke() { Engine::get().scheduler().cancel(*this, nullptr); }

bool Behaviour::isInvoking(const std::string& method) const {
    return Engine::get().scheduler().pending(*this, method);
}

RoutineHandle Behaviour::startRoutine(Routine r) { return startRoutine(std::string(), std::move(r)); }

RoutineHandle Behaviour::startRoutine(const std::string& name, Routine r) {
    // A routine cannot run on an inactive object (it would end at once anyway).
    if (!gameObject().activeInHierarchy()) {
        Engine::get().log().debug("routine " + (name.empty() ? std::string("(unnamed)") : name) +
                                  " not started: " + gameObject().path() + " is inactive");
        return {};
    }
    return Engine::get().routines().start(*this, std::move(r), name);
}

RoutineHandle Behaviour::startRoutine(const std::string& name) { return startRoutine(name, Value()); }

RoutineHandle Behaviour::startRoutine(const std::string& name, const Value& arg) {
    // The factory builds the routine before the overload it is passed to tests whether the object
    // is active.
    if (auto* factory = methodTable().findRoutine(name)) return startRoutine(name, (*factory)(*this, arg));
    Engine::get().log().debug(typeName() + " has no routine \"" + name + "\"");
    return {};
}

void Behaviour::stopRoutine(RoutineHandle h) { Engine::get().routines().stop(h); }
void Behaviour::stopRoutine(const std::string& name) { Engine::get().routines().stopOwned(*this, &name); }
void Behaviour::stopAllRoutines() { Engine::get().routines().stopOwned(*this, nullptr); }

}  // namespace ph
