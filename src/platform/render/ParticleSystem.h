#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderFields.h"
#include "platform/render/SpriteName.h"

namespace ph {

/// Where new particles start and which way they fly.
enum class ParticleShape {
    Point,   ///< from the object's origin, along `direction` within `angle`
    Cone,    ///< from a disc of `radius` across `direction`, within `angle` of it
    Sphere,  ///< from inside a ball of `radius`, outwards
    Circle,  ///< from a ring of `radius` in the object's xy plane (facing the camera), outwards in it
    Box,     ///< from inside a box of `boxSize`, along `direction` within `angle`
};

/// Whether live particles follow their object (local) or stay where they were born (world).
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, ParticleShape> kValues[] = {
        {"point", ParticleShape::Point},   {"cone", ParticleShape::Cone}, {"sphere", ParticleShape::Sphere},
        {"circle", ParticleShape::Circle}, {"box", ParticleShape::Box}};
};

template <>
struct EnumNames<SimulationSpace> {
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, SimulationSpace> kValues[] = {{"local", SimulationSpace::Local},
                                                                           {"world", SimulationSpace::World}};
};

/// One live particle. Positions are in the system's simulation space, world units.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       ///< seconds lived
    float lifetime = 1.0f;  ///< seconds it lives
    float size = 0.3f;      ///< world units across, before sizeOverLife
    float rotation = 0.0f;  ///< degrees
    float spin = 0.0f;      ///< degrees a second
    float phase = 0.0f;     ///< sway phase, radians
};

/// Emits small camera-facing sprites: stars, sleep "z"s, bubbles, foam, smoke, water, sparkles.
/// Particles move on scaled game time (frozen at time scale 0) in the engine's late-frame step, so
/// they move in headless runs too. Enabling the object plays the system when `playOnAwake`;
/// disabling it stops the system and removes its particles.
class ParticleSystem : public Component {
public:
    // ---- Authored (content fields of the same names).
    SpriteName sprite{"fx-dot"};      ///< the picture of each particle
    bool playOnAwake = true;
    bool looping = true;              ///< start a new cycle after `duration`
    float duration = 5.0f;            ///< seconds of one emission cycle
    int maxParticles = 200;
    float rate = 10.0f;               ///< particles a second while emitting
    std::vector<glm::vec2> bursts;    ///< [time in the cycle, count]: that many at once
    glm::vec2 lifetime{1.5f, 2.0f};   ///< [min, max] seconds
    glm::vec2 speed{1.0f, 2.0f};      ///< [min, max] world units a second
    glm::vec2 size{0.3f, 0.4f};       ///< [min, max] world units across
    glm::vec2 spin{0.0f, 0.0f};       ///< [min, max] degrees a second
    bool randomRotation = false;      ///< start each particle at a random angle
    glm::vec3 gravity{0.0f};          ///< world units a second squared, in the simulation space's axes
    float drag = 0.0f;                ///< fraction of speed lost a second
    glm::vec2 sway{0.0f, 0.0f};       ///< [amplitude world units, frequency Hz]: a side-to-side drift
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;              ///< cone, sphere and circle shapes, world units
    float angle = 25.0f;              ///< spread around `direction`, degrees
    glm::vec3 boxSize{1.0f, 1.0f, 1.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  ///< in the object's axes: up by default
    std::vector<Color> colorOverLife{Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};  ///< evenly spaced over a life
    std::vector<float> sizeOverLife{1.0f};  ///< size multipliers, evenly spaced over a life
    SimulationSpace space = SimulationSpace::Local;
    bool additive = false;            ///< particles add light (sparkles) instead of covering
    int sortingOrder = 0;             ///< among blended renderers, as for sprites

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;

    /// Starts emitting from the start of a cycle (a playing system keeps its particles).
    void play();
    /// Stops emitting; live particles fly out their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    /// Removes every live particle.
    void clear() noexcept { particles_.clear(); }
    /// Emits `count` particles now (played or not).
    void emit(int count);
    /// True from play() until stop(), or until a non-looping cycle has ended and its particles died.
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
    /// True while new particles are being made.
    [[nodiscard]] bool isEmitting() const noexcept { return emitting_; }
    [[nodiscard]] size_t particleCount() const noexcept { return particles_.size(); }
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }

    /// Starts the systems' random sequences over, as at the start of a game run.
    static void restartSeeds() noexcept;
    /// Advances the particles by `dt` seconds (the render service calls this once a frame).
    void simulate(float dt);
    /// A particle's centre in the world (applies the object's placement in local space, and sway).
    [[nodiscard]] glm::vec3 worldPosition(const Particle& p) const;
    /// Colour (straight alpha) and size multiplier at a fraction of a life, 0 to 1.
    [[nodiscard]] glm::vec4 colorAt(float t) const;
    [[nodiscard]] float sizeAt(float t) const;

private:
    void spawn();
    float random01();
    float between(glm::vec2 range) { return range.x + (range.y - range.x) * random01(); }
    glm::vec3 randomDirection(const glm::vec3& axis, float spreadDegrees);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    uint64_t rng_ = 0;
};

}  // namespace ph
