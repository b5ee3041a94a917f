#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Handle.h"

namespace ph {

class Component;
class GameObject;

/// What a widget calls when something happens (a click, a finished tween): first the bindings
/// the scene file wrote, then whatever code added, in the order they were added. Code can clear
/// the list and add to it at any time, also from inside one of its callbacks: a run walks the
/// entries that were there when it began, skips those removed meanwhile and leaves new ones for
/// the next run. In scene files it is a list of bindings:
/// `[{"target": "UI Root", "method": "Play", "arg": 2}]`.
class CallbackList {
public:
    using Callback = std::function<void()>;

    /// Adds a call from code. With an owner, the call is skipped (and dropped) once the owner is gone.
    void add(Callback fn, const Object* owner = nullptr);
    /// Adds a call of a named method (the first behaviour on the target that has it).
    void add(Binding binding);
    /// Adds a call of a named method on a behaviour's own object.
    void add(GameObject& target, const std::string& method);
    void add(GameObject& target, const std::string& method, const Value& arg);
    /// Removes every entry, authored or added.
    void clear() noexcept { entries_.clear(); }
    [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
    [[nodiscard]] size_t size() const noexcept { return entries_.size(); }
    /// The authored and added bindings, in order (code callbacks are not listed).
    [[nodiscard]] std::vector<Binding> bindings() const;

    /// Calls every entry; `source` is the widget whose list runs (see currentSource), `what`
    /// names the callback in error lines. An entry that throws is logged and the rest still run.
    void run(Component& source, const char* what);

    /// The object whose widget is running a list right now (the star that was clicked), or
    /// nullptr outside a run.
    [[nodiscard]] static GameObject* currentSource();

private:
    friend struct FieldTraits<CallbackList>;
    struct Entry {
        uint64_t id = 0;
        bool isBinding = false;
        Binding binding;
        Callback fn;
        bool owned = false;
        Handle<Object> owner;
    };
    [[nodiscard]] bool contains(uint64_t id) const noexcept;
    static uint64_t nextId();
    std::vector<Entry> entries_;
};

/// A callback list in content: a list of bindings (or a single binding object).
template <>
struct FieldTraits<CallbackList> {
    static void read(const Value& v, CallbackList& out, FieldReadContext& ctx);
    static void write(const CallbackList& list, Value& out, FieldWriteContext& ctx);
};

}  // namespace ph
