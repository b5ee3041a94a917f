#pragma once
#include <memory>
#include <string>

#include "platform/anim/Clip.h"
#include "platform/core/Fields.h"

namespace ph {

class AnimationAssets;

/// A clip named in content: the name of a clip file ("Wave" reads assets/clips/Wave.json) or a
/// clip object written in place. Behaviours hold one to know a clip's name and length; an
/// unknown name is a load error.
class ClipRef {
public:
    ClipRef() = default;
    /// A reference to a clip made in code.
    explicit ClipRef(std::shared_ptr<const Clip> clip);

    /// The clip's own name ("" when unset); players know it by this name.
    [[nodiscard]] const std::string& name() const noexcept;
    /// Seconds at speed 1 (0 when unset).
    [[nodiscard]] float length() const noexcept { return clip_ ? clip_->length : 0.0f; }
    [[nodiscard]] const std::shared_ptr<const Clip>& clip() const noexcept { return clip_; }
    explicit operator bool() const noexcept { return clip_ != nullptr; }

    /// Reads a reference from content (a name, a clip object, or null); false with `error` set.
    /// Names are looked up in the running animation service's clips.
    static bool read(const Value& v, ClipRef& out, std::string& error);
    /// The same, with names looked up in `assets`.
    static bool read(const Value& v, ClipRef& out, AnimationAssets& assets, std::string& error);
    /// Sets `out` to the content form it was read from (a name or the clip object).
    void write(Value& out) const;

private:
    static bool readWith(const Value& v, ClipRef& out, AnimationAssets* assets, std::string& error);
    std::shared_ptr<const Clip> clip_;
    std::shared_ptr<const Value> source_;  // none: null
};

template <>
struct FieldTraits<ClipRef> {
    static void read(const Value& v, ClipRef& out, FieldReadContext& ctx) {
        std::string error;
        if (!ClipRef::read(v, out, error)) ctx.error(error);
    }
    static void write(const ClipRef& r, Value& out, FieldWriteContext&) { r.write(out); }
};

}  // namespace ph
