#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatedRig.h"
#include "platform/anim/ClipState.h"
#include "platform/core/Behaviour.h"

namespace ph {

class ClipPlayer;

/// The "clips" field of a clip player: clip names or clip objects. Checked once the tree is
/// built: names are unique and every track finds its object under the player.
struct ClipList {
    ClipPlayer* owner = nullptr;
    std::vector<ClipState> states;
};

/// The "defaultClip" field: a clip name the player must have.
struct ClipName {
    ClipPlayer* owner = nullptr;
    std::string name;
};

/// Plays keyframed clips on the objects under its own object. One clip plays at a time:
/// play(name) starts a clip from its beginning and stops the others. The animation service
/// advances the playing clip in scaled time and poses the objects once a frame (frame step 7);
/// a clip started in a frame shows its first pose in that frame and counts time from the next.
/// A once clip stops at its end, holding its last pose, and is then not playing. When a clip
/// starts, what the other clips of the player move and it does not goes back to its rest pose
/// (the pose at load). Content: see docs/animation.md.
class ClipPlayer : public Behaviour {
public:
    bool playAutomatically = true;  ///< plays the default clip each time the player is enabled

    ClipPlayer() = default;
    ~ClipPlayer() override;

    void fields(Fields& f) override;
    void methods(MethodTable& m) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Plays the default clip from its start; false (one log line) when the player has no clips.
    bool play();
    /// Plays the named clip from its start and stops the others. A name the player lacks writes
    /// one log line, returns false and changes nothing.
    bool play(const std::string& name);
    /// Stops whatever plays; the objects keep their pose.
    void stop();

    /// True while the named clip plays (false for names the player lacks).
    [[nodiscard]] bool isPlaying(const std::string& name) const;
    /// True while any clip plays.
    [[nodiscard]] bool isPlaying() const noexcept { return current_ >= 0; }
    /// The playing clip's name, "" when none plays.
    [[nodiscard]] const std::string& playingClip() const noexcept;
    [[nodiscard]] bool has(const std::string& name) const { return indexOf(name) >= 0; }

    /// The named clip's state (speed, length, time), or nullptr when the player lacks it.
    [[nodiscard]] ClipState* clip(const std::string& name);
    [[nodiscard]] const ClipState* clip(const std::string& name) const;
    /// Sets a clip's speed factor, kept until changed. Unknown names and bad speeds log one line.
    bool setSpeed(const std::string& name, float speed);
    /// A clip's speed factor (1 for names the player lacks).
    [[nodiscard]] float speed(const std::string& name) const;
    /// A clip's length in seconds at speed 1 (0 for names the player lacks).
    [[nodiscard]] float length(const std::string& name) const;
    /// The clip play() plays: the "defaultClip" field, else the first clip ("" without clips).
    [[nodiscard]] const std::string& defaultClip() const noexcept;
    [[nodiscard]] const std::vector<ClipState>& clips() const noexcept { return clips_.states; }

    /// Adds a clip made in code; a clip of the same name is replaced (and the rest pose taken
    /// again from the present pose).
    void addClip(std::shared_ptr<const Clip> clip);
    [[nodiscard]] int indexOf(const std::string& name) const;

    /// Frame step 7, called by the animation service: advances the playing clip by `dt` scaled
    /// seconds and poses the objects.
    void sampleFrame(float dt);

private:
    friend class AnimationService;
    friend class StateMachine;
    // The state machine starts clips through this, with its own speed factor.
    void startClip(int index, float drive);
    void setDrive(int index, float drive);
    void bind();

    // Bindable by name from content (buttons).
    void playNamed(std::string name) { play(name); }
    void playDefault() { play(); }
    void setAllSpeeds(float s);

    ClipList clips_;
    ClipName default_;
    AnimatedRig rig_;
    int current_ = -1;
    uint32_t starts_ = 0;  // counts clip starts
    bool restPending_ = false;
    bool bound_ = false;
    int32_t serviceSlot_ = -1;
};

template <>
struct FieldTraits<ClipList> {
    static void read(const Value& v, ClipList& out, FieldReadContext& ctx);
    static void write(const ClipList& list, Value& out, FieldWriteContext& ctx);
};

template <>
struct FieldTraits<ClipName> {
    static void read(const Value& v, ClipName& out, FieldReadContext& ctx);
    static void write(const ClipName& n, Value& out, FieldWriteContext&) {
        if (n.name.empty()) field::setNull(out);
        else field::setText(out, n.name);
    }
};

}  // namespace ph
