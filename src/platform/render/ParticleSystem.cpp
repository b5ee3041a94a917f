/*
 * Runs a particle emitter on the CPU: new particles are drawn from a per-system random sequence,
 * aged and moved once a step, and dropped when their life ends. play(), stop() and simulate()
 * share the playing and emitting flags and the cycle clock; bursts and the steady rate both go
 * through emit(), which holds the cap and calls spawn(). Positions stay in the simulation space,
 * and worldPosition(), colorAt() and sizeAt() turn a particle into what is shown without changing
 * it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace ph {
namespace {

// Each system draws from its own sequence, so particles never shift the game's random draws.
// The sequences restart with each game run (restartSeeds), so two runs draw the same sparkles.
constexpr uint64_t kSeedStep = 0x9e3779b97f4a7c15ULL;
uint64_t gSeedCounter = kSeedStep;

// Steps before returning, so the first seed is twice kSeedStep. A system treats 0 as "not seeded
// yet".
uint64_t nextSeed() {
    gSeedCounter += kSeedStep;
    return gSeedCounter;
}

glm::vec3 anyPerpendicular(const glm::vec3& v) {
    // The cross product of v with a nearly parallel axis is close to zero and cannot be
    // normalized, so a steep v is crossed with x instead of y. The 0.9 limit expects v to have
    // unit length.
    const glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

void ParticleSystem::fields(Fields& f) {
    f("sprite", sprite)("playOnAwake", playOnAwake)("looping", looping)("duration", duration);
    f("maxParticles", maxParticles)("rate", rate)("bursts", bursts)("lifetime", lifetime)("speed", speed);
    f("size", size)("spin", spin)("randomRotation", randomRotation)("gravity", gravity)("drag", drag);
    f("sway", sway)("shape", shape)("radius", radius)("angle", angle)("boxSize", boxSize)("direction", direction);
    f("colorOverLife", colorOverLife)("sizeOverLife", sizeOverLife)("space", space)("additive", additive);
    f("sortingOrder", sortingOrder);
}

void ParticleSystem::onEnable() {
    if (rng_ == 0) rng_ = nextSeed();
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    RenderRegistry::add(RenderRegistry::particleSystems(), this);
    if (playOnAwake) play();
}

// The seed is kept, so a system enabled again carries on its sequence rather than repeating it.
void ParticleSystem::onDisable() {
    RenderRegistry::remove(RenderRegistry::particleSystems(), this);
    stop(true);
}

std::optional<glm::vec2> ParticleSystem::screenPoint() const {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = cam->worldToScreenPoint(transform().position());
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

void ParticleSystem::play() {
    if (rng_ == 0) rng_ = nextSeed();
    // Calling play() on a system that is still emitting changes nothing. One that has stopped
    // emitting starts a new cycle, even while its old particles live on.
    if (!playing_ || !emitting_) {
        cycleTime_ = 0.0f;
        emitCarry_ = 0.0f;
        // Bursts at time 0 go out at once, so a one-shot puff shows in the frame it is played.
        for (const glm::vec2& b : bursts)
            if (b.x <= 0.0f) emit(static_cast<int>(b.y));
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    if (rng_ == 0) rng_ = nextSeed();
    // At the cap the rest of the count is dropped, not queued; a count of zero or less makes
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

// Only systems seeded after this call are affected: one that already has a seed keeps its place in
// its sequence.
void ParticleSystem::restartSeeds() noexcept { gSeedCounter = kSeedStep; }

float ParticleSystem::random01() {
    // splitmix64: small, fast and good enough for sparkles.
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

glm::vec3 ParticleSystem::randomDirection(const glm::vec3& axis, float spreadDegrees) {
    const glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    // Uniform over the spherical cap around the axis.
    const float cosT = 1.0f - random01() * (1.0f - std::cos(spread));
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = glm::two_pi<float>() * random01();
    const glm::vec3 u = anyPerpendicular(a), v = glm::cross(a, u);
    return a * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
}

void ParticleSystem::spawn() {
    Particle p;
    glm::vec3 pos{0.0f}, dir{0.0f, 1.0f, 0.0f};
    const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    switch (shape) {
        case ParticleShape::Point: dir = randomDirection(axis, angle); break;
        case ParticleShape::Cone: {
            const glm::vec3 u = anyPerpendicular(axis), v = glm::cross(axis, u);
            // The square root spreads starts evenly over the disc: a quarter of the draws land
            // within half the radius, as a quarter of the area does. The cube root in the sphere
            // case does the same for volume.
            const float r = radius * std::sqrt(random01()), a = glm::two_pi<float>() * random01();
            pos = (u * std::cos(a) + v * std::sin(a)) * r;
            dir = randomDirection(axis, angle);
            break;
        }
        case ParticleShape::Sphere: {
            dir = randomDirection({0, 1, 0}, 180.0f);
            pos = dir * (radius * std::cbrt(random01()));
            break;
        }
        case ParticleShape::Circle: {
            const float a = glm::two_pi<float>() * random01();
            dir = {std::cos(a), std::sin(a), 0.0f};
            pos = dir * radius;
            break;
        }
        case ParticleShape::Box:
            pos = (glm::vec3(random01(), random01(), random01()) - 0.5f) * boxSize;
            dir = randomDirection(axis, angle);
            break;
    }
    p.velocity = dir * between(speed);
    p.position = pos;
    // World particles take the object's placement once, at birth. Velocity is only rotated, so the
    // object's scale does not change the speed.
    if (space == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.transformPoint(pos);
        p.velocity = t.rotation() * p.velocity;
    }
    p.lifetime = std::max(0.01f, between(lifetime));
    p.size = between(size);
    p.spin = between(spin);
    p.rotation = randomRotation ? 360.0f * random01() : 0.0f;
    p.phase = glm::two_pi<float>() * random01();
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move the live particles; the dead are swapped out (order does not matter).
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The particle moved into this slot has not been stepped yet, so i stays where it is.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (emitting_) {
        const float previous = cycleTime_;
        cycleTime_ += dt;
        // The window leaves out its start, so bursts at time 0, already sent by play(), do not
        // fire twice.
        for (const glm::vec2& b : bursts)
            if (b.x > previous && b.x <= cycleTime_) emit(static_cast<int>(b.y));
        // Fractions carry over between steps: a rate of 10 with dt 0.04 adds 0.4 a step, so the
        // third step reaches 1.2, emits one and keeps 0.2.
        emitCarry_ += rate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
        if (cycleTime_ >= duration) {
            if (looping) {
                // The overshoot moves into the new cycle, and bursts up to that point fire here
                // because the next step's window starts after it.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.001f));
                for (const glm::vec2& b : bursts)
                    if (b.x <= cycleTime_) emit(static_cast<int>(b.y));
            } else {
                emitting_ = false;
            }
        }
    }
    // Runs after emission, so a system that has just made particles still counts as playing.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    glm::vec3 pos = p.position;
    // Sway is an offset on the drawn position only and never feeds back into the motion. In local
    // space it runs along the object's x axis.
    if (sway.x != 0.0f) pos.x += sway.x * std::sin(glm::two_pi<float>() * sway.y * p.age + p.phase);
    return space == SimulationSpace::Local ? transform().transformPoint(pos) : pos;
}

glm::vec4 ParticleSystem::colorAt(float t) const {
    if (colorOverLife.empty()) return {1, 1, 1, 1};
    if (colorOverLife.size() == 1) return colorOverLife[0].vec();
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colorOverLife.size() - 1);
    // Capping i at the last pair lets t = 1 blend fully to the final colour without reading past
    // the end. With three colours, t = 0.75 gives x = 1.5: halfway between the second and third.
    const size_t i = std::min(static_cast<size_t>(x), colorOverLife.size() - 2);
    const float k = x - static_cast<float>(i);
    return colorOverLife[i].vec() * (1.0f - k) + colorOverLife[i + 1].vec() * k;
}

float ParticleSystem::sizeAt(float t) const {
    if (sizeOverLife.empty()) return 1.0f;
    if (sizeOverLife.size() == 1) return sizeOverLife[0];
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(sizeOverLife.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), sizeOverLife.size() - 2);
    const float k = x - static_cast<float>(i);
    return sizeOverLife[i] * (1.0f - k) + sizeOverLife[i + 1] * k;
}

}  // namespace ph
