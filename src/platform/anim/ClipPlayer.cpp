/*
 * Plays one clip at a time on a game object and poses the objects under it through an AnimatedRig.
 * An index means the same clip in the clip list, in current_ and in the rig's slots, so list and
 * rig have to change together. startClip only records the start; sampleFrame, called by
 * AnimationService while the player is listed there, advances the time, restores undriven
 * properties after a start and writes the pose. It does nothing until bind has run, which awake
 * sees to. The field readers at the end check clip names and track paths.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/anim/AnimationService.h"
#include "platform/anim/DeferredCheck.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {
namespace {
// Frame times are floats: a clip whose time lands this close to its end has ended, so a clip
// of 1 s at speed 2.5 ends in the 24th frame at 60 fps rather than one frame late.
constexpr double kEndSlack = 1e-5;
}  // namespace

ClipPlayer::~ClipPlayer() {
    if (serviceSlot_ >= 0)
        if (AnimationService* anim = service<AnimationService>()) anim->remove(*this);
}

void ClipPlayer::fields(Fields& f) {
    // Set before the fields are visited, because the readers of both use owner to reach the game
    // object for their checks.
    clips_.owner = this;
    default_.owner = this;
    f("clips", clips_)("defaultClip", default_)("playAutomatically", playAutomatically);
}

void ClipPlayer::methods(MethodTable& m) {
    m.add("Play", &ClipPlayer::playNamed)
        .add("PlayDefault", &ClipPlayer::playDefault)
        .add("Stop", &ClipPlayer::stop)
        .add("SetAllSpeeds", &ClipPlayer::setAllSpeeds);
}

void ClipPlayer::bind() {
    // Filling an emptied rig in list order gives clip i slot i again, so current_ stays valid
    // across a second bind.
    rig_.clear();
    for (const ClipState& s : clips_.states) rig_.add(gameObject(), s.ref().clip());
    bound_ = true;
}

void ClipPlayer::awake() { bind(); }

void ClipPlayer::onEnable() {
    if (AnimationService* anim = service<AnimationService>()) anim->add(*this);
    // Runs at every enable, so such a player restarts its default clip from time 0. Without the
    // flag, a clip that was under way at the disable goes on from its kept time.
    if (playAutomatically && !clips_.states.empty()) play();
}

void ClipPlayer::onDisable() {
    if (AnimationService* anim = service<AnimationService>()) anim->remove(*this);
}

int ClipPlayer::indexOf(const std::string& name) const {
    for (size_t i = 0; i < clips_.states.size(); ++i)
        if (clips_.states[i].name() == name) return static_cast<int>(i);
    return -1;
}

const std::string& ClipPlayer::defaultClip() const noexcept {
    static const std::string none;
    // The configured name wins even when no clip bears it; play then logs that and returns false.
    // With none configured, the first clip in the list is the default.
    if (!default_.name.empty()) return default_.name;
    return clips_.states.empty() ? none : clips_.states.front().name();
}

const std::string& ClipPlayer::playingClip() const noexcept {
    static const std::string none;
    return current_ >= 0 ? clips_.states[static_cast<size_t>(current_)].name() : none;
}

bool ClipPlayer::play() {
    if (clips_.states.empty()) {
        Engine::get().log().debug("ClipPlayer on " + gameObject().path() + " has no clip to play");
        return false;
    }
    return play(defaultClip());
}

bool ClipPlayer::play(const std::string& name) {
    const int i = indexOf(name);
    if (i < 0) {
        Engine::get().log().debug("ClipPlayer on " + gameObject().path() + " has no clip \"" + name + "\"");
        return false;
    }
    startClip(i, 1.0f);
    return true;
}

void ClipPlayer::startClip(int index, float drive) {
    // Cleared before the new flag is set, so restarting the current clip ends with playing_ true.
    if (current_ >= 0) clips_.states[static_cast<size_t>(current_)].playing_ = false;
    ClipState& s = clips_.states[static_cast<size_t>(index)];
    s.playing_ = true;
    s.time_ = 0.0;
    s.drive_ = drive;
    s.startFrame_ = Time::frameCount();
    current_ = index;
    // The rest pass waits for the next sample, so several starts in between cost one pass.
    restPending_ = true;
    ++starts_;
    Engine::get().log().write({{"event", "clip"}, {"object", gameObject().path()}, {"clip", s.name()}});
}

void ClipPlayer::setDrive(int index, float drive) {
    if (index >= 0 && static_cast<size_t>(index) < clips_.states.size())
        clips_.states[static_cast<size_t>(index)].drive_ = drive;
}

void ClipPlayer::stop() {
    if (current_ >= 0) clips_.states[static_cast<size_t>(current_)].playing_ = false;
    current_ = -1;
    // The objects keep the pose they have, as a rest pass still waiting is dropped.
    restPending_ = false;
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    return current_ >= 0 && clips_.states[static_cast<size_t>(current_)].name() == name;
}

ClipState* ClipPlayer::clip(const std::string& name) {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &clips_.states[static_cast<size_t>(i)];
}

const ClipState* ClipPlayer::clip(const std::string& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &clips_.states[static_cast<size_t>(i)];
}

bool ClipPlayer::setSpeed(const std::string& name, float speed) {
    ClipState* s = clip(name);
    if (!s) {
        Engine::get().log().debug("ClipPlayer on " + gameObject().path() + " has no clip \"" + name + "\"");
        return false;
    }
    return s->setSpeed(speed);
}

float ClipPlayer::speed(const std::string& name) const {
    const ClipState* s = clip(name);
    return s ? s->speed() : 1.0f;
}

float ClipPlayer::length(const std::string& name) const {
    const ClipState* s = clip(name);
    return s ? s->length() : 0.0f;
}

void ClipPlayer::setAllSpeeds(float speed) {
    for (ClipState& s : clips_.states)
        if (!s.setSpeed(speed)) return;
}

void ClipPlayer::addClip(std::shared_ptr<const Clip> clip) {
    PH_ASSERT(clip != nullptr, "addClip needs a clip");
    const int existing = indexOf(clip->name);
    if (existing < 0) {
        // A new clip goes to the end of the list and, once bound, of the rig, so existing indices
        // keep their meaning. Before that only the list grows, and bind picks the clip up later.
        clips_.states.emplace_back(ClipRef(clip));
        if (bound_) rig_.add(gameObject(), std::move(clip));  // its slot follows the clip list
        return;
    }
    // Stopped first, because the replacement is a fresh ClipState that was never started.
    if (existing == current_) stop();
    clips_.states[static_cast<size_t>(existing)] = ClipState(ClipRef(std::move(clip)));
    // Binding again takes the present pose as the rest pose.
    if (bound_) bind();
}

void ClipPlayer::sampleFrame(float dt) {
    if (current_ < 0 || !bound_) return;
    ClipState& s = clips_.states[static_cast<size_t>(current_)];
    // In the frame it started, a clip shows its pose at time 0. After that, speed and drive both
    // scale the step: 0.02 s at speed 2 and drive 0.5 adds 0.02 s.
    if (s.startFrame_ != Time::frameCount()) s.time_ += static_cast<double>(dt) * s.speed_ * s.drive_;
    // Rest values go in before the sample, so properties that only the former clip moved do not
    // stay where it left them.
    if (restPending_) {
        rig_.restExcept(static_cast<size_t>(current_));
        restPending_ = false;
    }
    const Clip& c = s.clip();
    double t = s.time_;
    bool ended = false;
    if (c.wrap == WrapMode::Once) {
        // The time is clamped so that the last pose is the one at the end: with length 1, a time
        // of 1.02 samples at 1.
        if (t >= c.length - kEndSlack) {
            t = c.length;
            ended = true;
        }
    } else {
        // time_ itself is not wrapped and keeps its full value: with length 1.5, a time of 3.2
        // samples at 0.2.
        t = std::fmod(t, static_cast<double>(c.length));
    }
    const uint32_t startsBefore = starts_;
    rig_.sample(static_cast<size_t>(current_), static_cast<float>(t));
    // Switching an object on or off runs its behaviours, which may start a clip: leave that one be.
    if (ended && starts_ == startsBefore) {
        s.playing_ = false;
        s.time_ = c.length;
        current_ = -1;
    }
}

// ---- Content.

void FieldTraits<ClipList>::read(const Value& v, ClipList& out, FieldReadContext& ctx) {
    if (!v.is_array()) return ctx.error("\"clips\" is a list of clip names or clip objects");
    out.states.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        ClipRef ref;
        std::string error;
        // A bad entry is reported and left out, and reading goes on so that errors in later
        // entries show up too.
        if (!ClipRef::read(v[i], ref, error) || !ref) {
            ctx.error("clip " + std::to_string(i + 1) + ": " + (error.empty() ? "a clip is a name or an object" : error));
            continue;
        }
        bool duplicate = false;
        // Names must be unique because indexOf returns the first match, which would leave a second
        // clip of that name out of reach.
        for (const ClipState& s : out.states) duplicate |= s.name() == ref.name();
        if (duplicate) {
            ctx.error("two clips are named \"" + ref.name() + "\"");
            continue;
        }
        out.states.emplace_back(std::move(ref));
    }
    // Without an owner there is no game object to search for track paths, so that check is
    // skipped.
    if (!out.owner) return;
    checkOnceBuilt(ctx, out.owner->gameObject(), [&out, &ctx](GameObject& self) {
        for (const ClipState& s : out.states) {
            const std::string missing = AnimatedRig::missingPath(self, s.clip());
            if (!missing.empty())
                ctx.error("clip \"" + s.name() + "\" has a track on \"" + missing + "\", which is not under " +
                          self.name());
        }
    });
}

void FieldTraits<ClipList>::write(const ClipList& list, Value& out, FieldWriteContext&) {
    out = Value::array();
    for (const ClipState& s : list.states) s.ref().write(field::append(out));
}

void FieldTraits<ClipName>::read(const Value& v, ClipName& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        // With the name cleared, defaultClip falls back to the first clip in the list.
        out.name.clear();
        return;
    }
    if (!v.is_string()) return ctx.error("expected a clip name");
    out.name = v.get<std::string>();
    if (!out.owner) return;
    checkOnceBuilt(ctx, out.owner->gameObject(), [&out, &ctx](GameObject&) {
        if (!out.owner->has(out.name)) ctx.error("the player has no clip \"" + out.name + "\"");
    });
}

}  // namespace ph
