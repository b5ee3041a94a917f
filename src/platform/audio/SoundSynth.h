#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Value.h"

namespace ph {

class ContentReader;

/// Renders one synthesis recipe of assets/sounds.json to a mono 44,100 Hz clip: layers of tones,
/// chirps, chords and noise with filters, envelopes, modulation and repeats, and note sequences
/// for music. The format is written down in docs/audio.md. Rendering is exact: the same recipe
/// gives the same samples on every run (noise comes from a generator seeded by the sound's name).
class SoundSynth {
public:
    /// Finds another sound by name for a music track's "sound" (nullptr when there is none).
    using Lookup = std::function<AudioClipPtr(const std::string& name)>;

    /// Scratch memory that successive renders share (a bank renders many sounds in a row).
    class Workspace {
    public:
        Workspace();
        ~Workspace();
        Workspace(const Workspace&) = delete;
        Workspace& operator=(const Workspace&) = delete;

    private:
        friend class SoundSynth;
        struct Buffers;
        std::unique_ptr<Buffers> buffers_;
    };

    SoundSynth() = delete;

    /// The rendered clip, or nullptr with every problem of the recipe recorded at its place.
    [[nodiscard]] static AudioClipPtr render(const std::string& name, const ContentReader& recipe,
                                             const Lookup& lookup, Workspace* workspace = nullptr);
    /// The rendered clip, or nullptr with every problem in `error`, one line each, naming its
    /// place in the recipe ("layer 2: \"filter\": \"q\" is a number from 0.1 to 40").
    [[nodiscard]] static AudioClipPtr render(const std::string& name, const Value& recipe, const Lookup& lookup,
                                             std::string& error, Workspace* workspace = nullptr);
    /// The sounds a recipe's music tracks use by name (to render those first).
    [[nodiscard]] static std::vector<std::string> dependencies(const Value& recipe);
};

}  // namespace ph
