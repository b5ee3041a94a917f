#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SampleHistory.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Component.h"

namespace ph {

class AudioMixer;

/// Plays a clip into the mixer: loop, mute, volume, pitch, play from the start, stop, and the
/// latest output samples and their spectrum. An object may carry several sources; behaviours
/// name the one they use with an AudioSourceRef field. Sources are 2D: no position, no panning;
/// a mono clip plays the same on both output channels.
///
/// Content fields (defaults): "clip" (none: a sound bank name), "loop" (false), "mute" (false),
/// "volume" (1, 0 to 1), "pitch" (1, 0 to 3), "playOnAwake" (false: the game decides when a
/// sound starts), "name" ("": the label an AudioSourceRef can pick this source by).
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] const AudioClipPtr& clip() const noexcept { return clip_; }
    /// Sets the clip; a different clip stops the source (play() starts it again).
    void setClip(AudioClipPtr clip);
    [[nodiscard]] bool loop() const noexcept { return loop_; }
    /// Looping sources wrap to the clip's start instead of stopping at its end.
    void setLoop(bool on) noexcept { loop_ = on; }
    [[nodiscard]] bool mute() const noexcept { return mute_; }
    /// A muted source plays on silently: its output samples still report what it plays.
    void setMute(bool on) noexcept { mute_ = on; }
    [[nodiscard]] float volume() const noexcept { return volume_; }
    /// Gain from 0 to 1 (clamped), applied before the output samples are kept.
    void setVolume(float v) noexcept;
    [[nodiscard]] float pitch() const noexcept { return pitch_; }
    /// Playback speed from 0 to 3 (clamped): 2 plays twice as fast and an octave up.
    void setPitch(float p) noexcept;
    /// The label that AudioSourceRef fields can choose this source by ("" when none).
    [[nodiscard]] const std::string& sourceName() const noexcept { return name_; }

    /// Plays the clip from its start and logs {"event":"sound","source":PATH,"clip":NAME}.
    /// Without a clip, or on an inactive or disabled source: one log line, nothing changes.
    void play();
    /// Stops and rewinds to the clip's start.
    void stop();
    /// True from play() until stop() or the end of a clip that does not loop (also while it
    /// waits at a recording's write position). A source playing a clip that the microphone is
    /// filling never plays past the write position less the mixer's follow margin; when the
    /// recording cannot fill a whole block it waits at the block's start, so that its latest
    /// output samples are the newest sound heard.
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }

    /// Playback position in frames of the clip.
    [[nodiscard]] int64_t timeSamples() const noexcept { return static_cast<int64_t>(position_); }
    /// Moves the playback position (frames of the clip, clamped to the clip).
    void setTimeSamples(int64_t frames);
    /// Playback position in seconds of the clip.
    [[nodiscard]] float time() const noexcept;

    /// The latest n output samples of one channel (0 left, 1 right), after pitch and volume and
    /// before mute, zeros where nothing played. n up to SampleHistory::kCapacity.
    [[nodiscard]] std::vector<float> getOutputData(int n, int channel) const;
    /// The same into a caller's buffer (out.size() samples), without allocating.
    void getOutputData(std::span<float> out, int channel) const;
    /// n bins of the spectrum of the latest 2n output samples (see Spectrum.h for the scaling).
    /// n is a power of two from 64 to 8192; other sizes log one line and return zeros.
    [[nodiscard]] std::vector<float> getSpectrumData(int n, int channel, FftWindow window) const;
    /// The same into a caller's buffer (out.size() bins), without allocating.
    void getSpectrumData(std::span<float> out, int channel, FftWindow window) const;

    /// Mixer only: renders the next `frames` frames (at most SampleHistory::kCapacity) placed at
    /// clock `start` straight into the output samples (volume applied, mute ignored) and returns
    /// where they are; advances the playhead. `mixLeft`: frames from `start` to the end of the
    /// whole mix these are a chunk of. The source may stop (end of a clip that does not loop).
    SampleHistory::Block render(int64_t start, int64_t frames, int64_t mixLeft = 0);

private:
    friend class AudioMixer;
    void renderClip(int64_t frames, float* left, float* right);
    [[nodiscard]] int64_t followingHold(int64_t frames) const;
    [[nodiscard]] int64_t followMargin() const noexcept;
    int64_t renderStretch(int64_t limit, int64_t frames, float* left, float* right);
    void stopPlaying();
    [[nodiscard]] int64_t clockNow() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = false;
    bool playedOnAwake_ = false;
    std::string name_;

    bool playing_ = false;
    double position_ = 0.0;  // frames of the clip
    std::unique_ptr<SampleHistory> history_;
    AudioMixer* mixer_ = nullptr;
    int mixerSlot_ = -1;  // index in the mixer's playing list
};

}  // namespace ph
