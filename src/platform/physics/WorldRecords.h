#pragma once
// Bookkeeping the 2D and the 3D world share: a stable order of object ids for contact pairs, and
// the parent chain kept with each collider to notice when it is re-parented.
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"

namespace ph::world_records {

/// Ids ordered by slot, then generation: contact pairs are sorted by it so reports are repeatable.
[[nodiscard]] inline bool idLess(ObjectId a, ObjectId b) {
    return std::tie(a.index, a.generation) < std::tie(b.index, b.generation);
}

/// The ancestors of an object, nearest first.
inline void chainOf(const GameObject& obj, std::vector<const GameObject*>& out) {
    out.clear();
    for (const GameObject* p = obj.parent(); p; p = p->parent()) out.push_back(p);
}

/// Whether the object's ancestors differ from a chain taken earlier: it was re-parented.
[[nodiscard]] inline bool chainChanged(const GameObject& obj, const std::vector<const GameObject*>& chain) {
    size_t i = 0;
    for (const GameObject* p = obj.parent(); p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i] != p) return true;
    return i != chain.size();
}

/// Removes every copy of a pointer from a list.
template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace ph::world_records
