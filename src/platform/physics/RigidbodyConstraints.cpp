/*
 * Converts frozen-axis flags to and from the lists of names used in content. Reading accepts
 * single axes and the combined names and merges them with a bitwise or; writing gives single axes
 * only, so a combined name comes back as its parts.
 */
#include "platform/physics/RigidbodyConstraints.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/Json.h"

namespace ph {
namespace {

// The order matters: write() relies on entries 1 to 6 being the single axes.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 10> kNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

}  // namespace

void FieldTraits<RigidbodyConstraints>::read(const Value& v, RigidbodyConstraints& out, FieldReadContext& ctx) {
    if (!v.is_array()) return ctx.error("expected a list of constraint names (\"FreezePositionX\" ...)");
    // Collected apart from `out`, so a bad entry leaves `out` untouched. An empty list gives None,
    // and repeated names do no harm.
    RigidbodyConstraints all = RigidbodyConstraints::None;
    for (const Value& e : v) {
        bool known = false;
        for (auto& [name, flag] : kNames)
            if (e.is_string() && e.get<std::string>() == name) {
                all = all | flag;
                known = true;
            }
        if (!known) return ctx.error("unknown constraint " + e.dump());
    }
    out = all;
}

void FieldTraits<RigidbodyConstraints>::write(const RigidbodyConstraints& c, Value& list, FieldWriteContext&) {
    list = Value::array();
    // FreezePosition (14 = 2 + 4 + 8) is written as its three axis names, None as an empty list.
    for (size_t i = 1; i <= 6; ++i)  // the single axes
        if (frozen(c, kNames[i].second)) list.push_back(kNames[i].first);
}

}  // namespace ph
