#include "platform/core/Fields.h"

namespace ph::detail {

bool readFloats(const Value& v, float* out, size_t minCount, size_t maxCount, FieldReadContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.error(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                       : "expected a list of " + std::to_string(minCount) + " to " +
                                             std::to_string(maxCount) + " numbers");
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (!v[i].is_number()) {
            ctx.error("expected numbers");
            return false;
        } else if (!fitsIn<float>(v[i])) {
            ctx.error("a number is out of range for a float");
            return false;
        }
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

}  // namespace ph::detail
