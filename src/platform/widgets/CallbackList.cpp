/*
 * Stores authored bindings and code callbacks in one list and runs them in order of entry. Each
 * entry carries an id, which lets run() walk a copy of the list while still checking that an entry
 * is in the real one. Only bindings are read from and written to data; code callbacks live in
 * memory alone.
 */
#include "platform/widgets/CallbackList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {
namespace {
GameObject* gCurrentSource = nullptr;
}

uint64_t CallbackList::nextId() {
    // Shared by all lists and counted from 1, so an entry added after a clear never matches an old
    // snapshot.
    static uint64_t next = 0;
    return ++next;
}

void CallbackList::add(Callback fn, const Object* owner) {
    Entry e;
    e.id = nextId();
    e.fn = std::move(fn);
    // Kept apart from the handle so that a callback without an owner is not mistaken for one whose
    // owner has gone.
    e.owned = owner != nullptr;
    e.owner = Handle<Object>(const_cast<Object*>(owner));
    entries_.push_back(std::move(e));
}

void CallbackList::add(Binding binding) {
    Entry e;
    e.id = nextId();
    e.isBinding = true;
    e.binding = std::move(binding);
    entries_.push_back(std::move(e));
}

void CallbackList::add(GameObject& target, const std::string& method) {
    add(Binding{Handle<GameObject>(&target), method, nullptr});
}

void CallbackList::add(GameObject& target, const std::string& method, const Value& arg) {
    // The argument is copied once here, and copies of the binding share it.
    add(Binding{Handle<GameObject>(&target), method, std::make_shared<const Value>(arg)});
}

std::vector<Binding> CallbackList::bindings() const {
    std::vector<Binding> out;
    for (auto& e : entries_)
        if (e.isBinding) out.push_back(e.binding);
    return out;
}

bool CallbackList::contains(uint64_t id) const noexcept {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

GameObject* CallbackList::currentSource() { return gCurrentSource; }

void CallbackList::run(Component& source, const char* what) {
    if (entries_.empty()) return;
    // Drop code callbacks whose owner is gone before walking.
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner.alive(); });
    // Callbacks may change entries_ while it is walked. An entry added during the run is not in
    // the copy and waits for the next run.
    const std::vector<Entry> snapshot = entries_;
    const Handle<Component> self(&source);
    GameObject* const previous = gCurrentSource;
    gCurrentSource = &source.gameObject();
    // self is tested first, because contains() reads this list, which may have gone with its
    // widget.
    for (const Entry& e : snapshot) {
        // The list may have been cleared, or its widget destroyed, by an earlier entry.
        if (!self.alive() || !contains(e.id)) continue;
        if (e.owned && !e.owner.alive()) continue;
        if (e.isBinding) e.binding.call();
        else Engine::get().callGuarded(source, what, [&] { e.fn(); });
    }
    // Puts back the outer source when one list's callback has run another list.
    gCurrentSource = previous;
}

void FieldTraits<CallbackList>::read(const Value& v, CallbackList& out, FieldReadContext& ctx) {
    if (!v.is_array() && !v.is_object()) return ctx.error("expected a list of bindings");
    // A single binding object is read as a list of one.
    const Value list = v.is_array() ? v : Value::array({v});
    // Reading replaces the whole list, callbacks added by code included.
    out.entries_.clear();
    // Sized once: the bindings' references are resolved later, into these very entries.
    out.entries_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        CallbackList::Entry& e = out.entries_[i];
        // run() finds entries by id, so each one read needs its own.
        e.id = CallbackList::nextId();
        e.isBinding = true;
        FieldTraits<Binding>::read(list[i], e.binding, ctx);
    }
}

void FieldTraits<CallbackList>::write(const CallbackList& list, Value& out, FieldWriteContext& ctx) {
    out = Value::array();
    // A code callback has no data form and is skipped.
    for (auto& e : list.entries_)
        if (e.isBinding) FieldTraits<Binding>::write(e.binding, field::append(out), ctx);
}

}  // namespace ph
