#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

namespace ph {

/// The engine's services by type: one slot per service type (or interface a service is registered
/// as), filled when the service is registered, so finding a service is an index, not a search.
/// A type holds one service: registering a second one of it asserts.
class ServiceSlots {
public:
    /// The service registered as S, or nullptr.
    template <class S>
    [[nodiscard]] S* find() const noexcept {
        const size_t slot = slotOf<S>();
        return slot < slots_.size() ? static_cast<S*>(slots_[slot].service) : nullptr;
    }

    /// Registers `service` as S (its own type or an interface it implements); `name` is the
    /// service's name for the assertion when S already has one.
    template <class S>
    void claim(S& service, const char* name) {
        claimSlot(slotOf<S>(), static_cast<void*>(&service), name);
    }

    /// Forgets every service (the engine has shut them down).
    void clear() noexcept { slots_.clear(); }

private:
    struct Entry {
        void* service = nullptr;  ///< the service as the slot's type, so find() casts it straight back
        const char* name = nullptr;
    };

    /// The slot of type S, numbered on first use; the same in every engine of the run.
    template <class S>
    static size_t slotOf() noexcept {
        static const size_t slot = nextSlot();
        return slot;
    }
    static size_t nextSlot() noexcept;
    void claimSlot(size_t slot, void* service, const char* name);

    std::vector<Entry> slots_;
};

}  // namespace ph
