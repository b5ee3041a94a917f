#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Routine.h"

namespace ph {

class Collider;
class Collider2D;
struct Collision;

/// A component with game logic. The frame loop calls its hooks at the moments of the frame order
/// (see Engine::runFrame); nothing else should call them.
class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    /// Declares the methods callable by name (scheduled calls, button bindings, named routines).
    virtual void methods(MethodTable&) {}

    // Frame hooks. The default update, fixedUpdate and onGUI mark themselves as not overridden so
    // that the frame loop stops calling them; an override must not call these base versions.
    virtual void start() {}
    virtual void update() { skip_ |= kSkipUpdate; }
    virtual void fixedUpdate() { skip_ |= kSkipFixedUpdate; }
    virtual void onGUI() { skip_ |= kSkipGui; }
    virtual void onApplicationPause(bool /*paused*/) {}
    // Touch on this object's collider: the collider under the press gets drag and release.
    virtual void onMouseDown() {}
    virtual void onMouseDrag() {}
    virtual void onMouseUp() {}
    // Physics callbacks, delivered after the fixed step that caused them.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}

    // --- Scheduled calls by name (in scaled time; they survive disabling, die with the behaviour).
    /// Calls the named method after `delay` seconds.
    void invoke(const std::string& method, float delay);
    /// Calls the named method after `delay` seconds, then every `rate` seconds.
    void invokeRepeating(const std::string& method, float delay, float rate);
    /// Cancels every pending call of that name on this behaviour.
    void cancelInvoke(const std::string& method);
    /// Cancels every pending call on this behaviour.
    void cancelInvoke();
    /// True while a call of that name is pending on this behaviour.
    [[nodiscard]] bool isInvoking(const std::string& method) const;
    /// Calls a method by name now; false (and one log line) if this type has no such method.
    bool callMethod(const std::string& method);
    bool callMethod(const std::string& method, const Value& arg);
    /// True if this behaviour's type offers that method by name.
    [[nodiscard]] bool hasMethod(const std::string& method) const;

    // --- Routines (they end when the object is destroyed or deactivated).
    /// Runs the routine up to its first wait now, then resumes it each time its wait is over.
    RoutineHandle startRoutine(Routine r);
    /// Starts a routine under a name so that stopRoutine(name) can end it.
    RoutineHandle startRoutine(const std::string& name, Routine r);
    /// Starts the routine method registered under that name in methods().
    RoutineHandle startRoutine(const std::string& name);
    RoutineHandle startRoutine(const std::string& name, const Value& arg);
    void stopRoutine(RoutineHandle h);
    /// Stops every routine of this behaviour started under that name.
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    /// This behaviour type's method table (built once per type).
    [[nodiscard]] const MethodTable& methodTable() const;

    [[nodiscard]] bool started() const noexcept { return started_; }

private:
    friend class World;
    friend class Engine;
    friend class Scheduler;
    std::vector<uint32_t> pendingCalls_;  // this behaviour's live scheduled calls
    static constexpr uint8_t kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipGui = 4;
    uint8_t skip_ = 0;
    bool started_ = false;
    int32_t listIndex_[4] = {-1, -1, -1, -1};  // slots in the world's hook lists, then in the list of all
};

}  // namespace ph
