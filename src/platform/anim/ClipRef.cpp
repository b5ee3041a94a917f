/*
 * Binds a reference to a clip, taken from content or made in code, to the content value that
 * describes it. Both read() overloads end in readWith(), which resolves a name through the assets
 * or parses a clip object in place, and write() hands the kept value back.
 */
#include "platform/anim/ClipRef.h"

#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

ClipRef::ClipRef(std::shared_ptr<const Clip> clip) : clip_(std::move(clip)) {
    if (clip_) source_ = std::make_shared<const Value>(clip_->toJson());
}

const std::string& ClipRef::name() const noexcept {
    static const std::string none;
    return clip_ ? clip_->name : none;
}

bool ClipRef::read(const Value& v, ClipRef& out, std::string& error) {
    AnimationService* anim = service<AnimationService>();
    // Without the service only a name fails; null and clip objects still read.
    return readWith(v, out, anim ? &anim->assets() : nullptr, error);
}

bool ClipRef::read(const Value& v, ClipRef& out, AnimationAssets& assets, std::string& error) {
    return readWith(v, out, &assets, error);
}

void ClipRef::write(Value& out) const {
    if (source_) out = *source_;
    else out = nullptr;
}

bool ClipRef::readWith(const Value& v, ClipRef& out, AnimationAssets* assets, std::string& error) {
    if (v.is_null()) {
        out = ClipRef();
        return true;
    }
    std::shared_ptr<const Clip> clip;
    if (v.is_string()) {
        if (!assets) {
            error = "clips are read by the animation service, which is not running";
            return false;
        }
        clip = assets->clip(v.get<std::string>(), error);
    } else if (v.is_object()) {
        clip = Clip::fromJson(v, std::string(), error);
    } else {
        error = "a clip is a clip name or a clip object";
        return false;
    }
    if (!clip) return false;
    // Set only once the clip exists, so a failed read leaves `out` as it was.
    out.clip_ = std::move(clip);
    out.source_ = std::make_shared<const Value>(v);
    return true;
}

}  // namespace ph
