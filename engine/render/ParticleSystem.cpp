/*
 * Simulates a particle effect on the CPU. Each late tick passes the scene's frame delta to
 * Simulate, which first ages and moves the live particles, then advances the emission clock.
 * Emission turns the rate and the sorted bursts into Spawn calls, and Spawn draws its random
 * values from a generator private to the system. Play resets the clock but leaves live particles
 * alone, and particles keep ageing after emission stops.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinimumDuration = 0.01f;
constexpr int kMaximumCyclesPerStep = 64;

std::uint32_t NextSeed()
{
    static std::uint32_t counter = 0x2545f491u;
    counter = counter * 1664525u + 1013904223u;
    // Setting the lowest bit keeps the seed from being zero, a state Random01 could never leave.
    return counter | 1u;
}

} // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) { SetSettings(std::move(settings)); }

// Normalises the settings that the simulation relies on: a bounded particle cap, a duration above
// zero so each cycle takes time, and bursts and colour keys in time order. The stable sort keeps
// entries with equal times in the order given. The random sequence restarts here, while the
// emission clock is left as it is.
void ParticleSystem::SetSettings(ParticleSettings settings)
{
    settings_ = std::move(settings);
    settings_.maxParticles = std::clamp(settings_.maxParticles, 0, 100000);
    settings_.duration = std::max(settings_.duration, kMinimumDuration);
    std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    std::stable_sort(settings_.colorOverLifetime.begin(), settings_.colorOverLifetime.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    random_ = settings_.seed != 0 ? settings_.seed : NextSeed();
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
    // A lowered cap drops the excess particles from the end of the vector.
    if (particles_.size() > static_cast<std::size_t>(settings_.maxParticles))
        particles_.resize(static_cast<std::size_t>(settings_.maxParticles));
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f)
{
    f(*this);
    if (!withChildren) return;
    // The check against this keeps f from running twice on the system itself.
    for (ParticleSystem* child : Object().GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.playing_ = true;
        s.delayLeft_ = std::max(s.settings_.startDelay, 0.0f);
        s.cycleTime_ = 0.0f;
        s.emitDebt_ = 0.0f;
        s.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStop behaviour)
{
    ForSelfAndChildren(withChildren, [behaviour](ParticleSystem& s) {
        s.playing_ = false;
        if (behaviour == ParticleStop::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt)
{
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    // Ageing comes first, so particles born in this step are not moved or aged until the next one.
    AgeParticles(dt);
    AdvanceEmission(dt);
}

void ParticleSystem::AgeParticles(float dt)
{
    const glm::vec3 gravity{0.0f, -kGravity * settings_.gravity, 0.0f};
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it. A drag of 2 with dt 0.1 keeps 0.8 of the velocity; with dt 1 it keeps none.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal cheap but does not preserve
            // order. The index stays put because the particle moved here has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = p.startColor * ColorOverLifetime(t);
        p.size = p.startSize * glm::mix(settings_.sizeOverLifetime.min, settings_.sizeOverLifetime.max, t);
        ++i;
    }
}

void ParticleSystem::AdvanceEmission(float dt)
{
    if (!playing_) return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // The part of the step left after the delay ran out goes to emission: with 0.25 s of delay
        // left and a step of 0.5 s, 0.25 s is emitted.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
        EmitBurstsUpTo(0.0f);
    }
    float remaining = dt;
    // Splits the step at cycle ends, so a long frame can run through several cycles. The bound
    // limits the work: with a duration of 0.01 s and a step of 1 s, 64 cycles cover 0.64 s and the
    // rest is dropped.
    for (int cycle = 0; cycle < kMaximumCyclesPerStep; ++cycle) {
        const float step = std::min(remaining, settings_.duration - cycleTime_);
        // The fraction of a particle is carried over to later steps. At rate 10 and steps of 0.25
        // s, the first adds 2.5, emits 2 and keeps 0.5; the second reaches 3.0 and emits 3.
        emitDebt_ += std::max(settings_.rate, 0.0f) * step;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += step;
        remaining -= step;
        // Runs before the end-of-cycle check so that bursts timed exactly at the duration still
        // fire.
        EmitBurstsUpTo(cycleTime_);
        if (cycleTime_ < settings_.duration) return;
        if (!settings_.looping) {
            playing_ = false;
            return;
        }
        cycleTime_ = 0.0f;
        nextBurst_ = 0;
        // When the step ends exactly on the cycle boundary, bursts at time zero are left to the
        // next step, whose own burst check picks them up.
        if (remaining <= 0.0f) return;
        EmitBurstsUpTo(0.0f);
    }
}

void ParticleSystem::EmitBurstsUpTo(float time)
{
    // Relies on the bursts being sorted by time. nextBurst_ moves past each burst as it fires, so
    // a burst goes off once per cycle until the index is reset.
    while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= time)
        Emit(settings_.bursts[nextBurst_++].count);
}

void ParticleSystem::Spawn()
{
    // At the cap the request is dropped, not postponed: AdvanceEmission has already taken it off
    // the debt.
    if (particles_.size() >= static_cast<std::size_t>(settings_.maxParticles)) return;
    constexpr float kTwoPi = glm::two_pi<float>();
    glm::vec3 position{0.0f}, direction{0.0f, 1.0f, 0.0f};
    auto sphereDirection = [&] {
        // Picking the height z evenly in -1..1 and an angle around the axis spreads directions
        // evenly over the sphere, without crowding at the poles.
        const float z = 2.0f * Random01() - 1.0f, phi = kTwoPi * Random01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(phi), z, r * std::sin(phi));
    };
    switch (settings_.shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Sphere:
        direction = sphereDirection();
        position = direction * settings_.radius * Random01();
        break;
    case ParticleShape::Hemisphere:
        direction = sphereDirection();
        direction.y = std::abs(direction.y);
        position = direction * settings_.radius * Random01();
        break;
    case ParticleShape::Cone: {
        const float cosMax = std::cos(glm::radians(std::clamp(settings_.coneAngle, 0.0f, 90.0f)));
        // Mixing the cosine instead of the angle spreads directions evenly over the cone's cap. An
        // angle of 0 gives straight up, and 90 gives the whole upper hemisphere.
        const float cosTheta = glm::mix(cosMax, 1.0f, Random01());
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = kTwoPi * Random01();
        direction = {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        // The square root spreads start points evenly over the base disc; a plain random radius
        // would crowd them at the centre.
        const float r = settings_.radius * std::sqrt(Random01());
        const float a = kTwoPi * Random01();
        position = {r * std::cos(a), 0.0f, r * std::sin(a)};
        break;
    }
    case ParticleShape::Box:
        position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * settings_.boxSize;
        break;
    }
    // World particles are placed once at birth and do not follow the emitter afterwards. The
    // direction is only rotated, so the emitter's scale does not change the speed.
    if (settings_.space == ParticleSpace::World) {
        const Transform& t = GetTransform();
        position = t.TransformPoint(position);
        direction = t.Rotation() * direction;
    }
    Particle p;
    p.position = position;
    p.velocity = direction * RandomRange(settings_.speed);
    p.startColor = glm::mix(settings_.colorA, settings_.colorB, Random01());
    p.color = p.startColor * ColorOverLifetime(0.0f);
    p.startSize = RandomRange(settings_.size);
    p.size = p.startSize * settings_.sizeOverLifetime.min;
    // The lower bound keeps the division of age by lifetime in AgeParticles valid.
    p.lifetime = std::max(RandomRange(settings_.lifetime), 1e-3f);
    particles_.push_back(p);
}

float ParticleSystem::Random01()
{
    // xorshift32: cheap, and independent of the game's own random sequence.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

// Blends linearly between the two sorted keys around t and holds the end colours outside them.
// With keys at 0.25 and 0.75, t = 0.375 gives a quarter of the way to the second.
glm::vec4 ParticleSystem::ColorOverLifetime(float t) const
{
    const auto& keys = settings_.colorOverLifetime;
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color, keys[i].color, f);
        }
    return keys.back().color;
}

void ParticleSystem::OnEnable()
{
    RenderRegistry::Of(GetScene()).particleSystems.Add(*this);
    // Children are left out because each system applies its own playOnAwake when it is enabled.
    if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { RenderRegistry::Of(GetScene()).particleSystems.Remove(*this); }

void ParticleSystem::OnLateUpdate() { Simulate(GetScene().Time().FrameDelta()); }

void ParticleSystem::Describe(nlohmann::json& out) const
{
    out["playing"] = playing_;
    out["particles"] = particles_.size();
}

} // namespace Engine
