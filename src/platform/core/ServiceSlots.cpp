/*
 * Numbers service types and stores each service under its type's number, asserting that the slot
 * is still free.
 */
#include "platform/core/ServiceSlots.h"

#include <atomic>
#include <string>

#include "platform/core/Assert.h"

namespace ph {

size_t ServiceSlots::nextSlot() noexcept {
    static std::atomic<size_t> next{0};
    return next++;
}

void ServiceSlots::claimSlot(size_t slot, void* service, const char* name) {
    // Numbers are shared by all instances, so gaps occur: slot 5 grows a table of 2 to 6, leaving
    // 2 to 4 null.
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    Entry& entry = slots_[slot];
    PH_ASSERT(entry.service == nullptr,
              (std::string("a second ") + name + " service was registered (the engine already has the " +
               (entry.name ? entry.name : "?") + " service in its place)")
                  .c_str());
    entry = {service, name};
}

}  // namespace ph
