#pragma once
#include <string>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace ph {

/// A weak reference to an engine object (a GameObject or a component).
/// Reads as empty once the target is destroyed; using an empty handle throws MissingObjectError.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    /// The target, or nullptr when it is gone.
    [[nodiscard]] T* get() const noexcept {
        Object* o = Object::find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    /// True while the target lives.
    [[nodiscard]] bool alive() const noexcept { return get() != nullptr; }
    explicit operator bool() const noexcept { return alive(); }

    /// The target; throws MissingObjectError when it is gone.
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

    [[nodiscard]] ObjectId id() const noexcept { return id_; }
    void reset() noexcept { id_ = {}; }

    template <class U>
    [[nodiscard]] bool operator==(const Handle<U>& o) const noexcept { return id_ == o.id(); }
    [[nodiscard]] bool operator==(const T* p) const noexcept { return get() == p; }

private:
    T* checked() const {
        T* t = get();
        if (!t) throw MissingObjectError("use of a missing object");
        return t;
    }
    ObjectId id_{};
};

}  // namespace ph
