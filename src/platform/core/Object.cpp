#include "platform/core/Object.h"

#include <vector>

namespace ph {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The object table: slots are reused, each reuse bumps the generation so old handles miss.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> freeList;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(id_.index);
}

Object* Object::find(ObjectId id) noexcept {
    auto& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace ph
