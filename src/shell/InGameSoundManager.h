#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The room's sound holder: the room clips, authored, in this order. It plays nothing itself;
/// the room's behaviours read its clips and play them on their own sources.
class InGameSoundManager : public ph::Behaviour {
public:
    /// The holder of the current room, set before its first frame (empty once its scene is gone).
    static ph::Handle<InGameSoundManager> _instance;

    ph::AudioClipPtr snoring;   ///< the sleeping pet, looped
    ph::AudioClipPtr fart;      ///< the fart activity
    ph::AudioClipPtr yippee;    ///< the gym cheer and the large pet
    ph::AudioClipPtr tickling;  ///< a tap on the belly
    ph::AudioClipPtr loo;       ///< the toilet
    ph::AudioClipPtr jump;      ///< the trampoline jump
    ph::AudioClipPtr flush;     ///< leaving the toilet
    ph::AudioClipPtr gym;       ///< the treadmill
    ph::AudioClipPtr slap;      ///< a swipe across an ear or an eye
    ph::AudioClipPtr punch;     ///< a tap on the head
    ph::AudioClipPtr dance;     ///< the dance
    ph::AudioClipPtr headhit;   ///< the stars after the third head hit

    void fields(ph::Fields& f) override;
    void start() override;
};

}  // namespace game
