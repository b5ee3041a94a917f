/*
 * Reads colours from content and gives the field templates small functions to set, grow and
 * inspect JSON values. A list is written by setList(), then one append() per element, whose
 * returned slot the element's own write fills.
 */
#include "platform/core/Fields.h"

#include "platform/core/Json.h"

namespace ph {

void FieldTraits<Color>::read(const Value& v, Color& out, FieldReadContext& ctx) {
    // Alpha starts at 1, so three channels pass the range check; `out` changes only once all
    // channels pass.
    float c[4] = {out.r, out.g, out.b, 1.0f};
    if (!ctx.reader(v).floats(c, 3, 4)) return;
    for (float x : c)
        if (x < 0.0f || x > 1.0f) return ctx.error("colour channels go from 0 to 1");
    out = Color{c[0], c[1], c[2], v.size() == 4 ? c[3] : 1.0f};
}

namespace field {

void setNull(Value& out) { out = nullptr; }
void setBool(Value& out, bool v) { out = v; }
void setNumber(Value& out, double v) { out = v; }
void setWhole(Value& out, int64_t v) { out = v; }
void setUnsigned(Value& out, uint64_t v) { out = v; }
void setText(Value& out, std::string_view v) { out = std::string(v); }

void setFloats(Value& out, const float* v, size_t count) {
    out = Value::array();
    for (size_t i = 0; i < count; ++i) out.push_back(v[i]);
}

void setList(Value& out) { out = Value::array(); }

Value& append(Value& list) {
    if (!list.is_array()) list = Value::array();
    // The returned reference holds only until the next append, which may move the elements.
    list.push_back(nullptr);
    return list.back();
}

bool isNull(const Value& v) { return v.is_null(); }

bool textOf(const Value& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
size_t listSize(const Value& v) { return v.is_array() ? v.size() : 0; }
// Unchecked: `i` must be below listSize(v).
const Value& element(const Value& v, size_t i) { return v[i]; }

}  // namespace field
}  // namespace ph
