#pragma once
// A particle effect: emits billboards from a shape at a rate and in timed bursts, moves them with
// a start speed, gravity and drag, and fades their colour and size over their lifetime. It is
// simulated in the late tick (stage 6b) on scaled time, so it pauses with the game and runs the
// same in headless runs; the renderer only draws what is alive. Memory for maxParticles is taken
// up front: emitting never allocates.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSpace { World, Local };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

struct ColorKey {
    float time = 0.0f; // 0..1 of the lifetime
    glm::vec4 color{1.0f};
};

struct ParticleSettings {
    float duration = 2.0f; // one cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange lifetime{1.0f, 1.5f};
    FloatRange speed{2.0f, 4.0f};
    FloatRange size{0.3f, 0.5f};
    glm::vec4 colorA{1.0f};
    glm::vec4 colorB{1.0f}; // start colours are picked between A and B
    float gravity = 0.0f;   // × 9.81 downwards
    float drag = 0.0f;      // fraction of velocity lost per second
    float rate = 10.0f;     // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;     // sphere, hemisphere and cone base
    float coneAngle = 25.0f; // degrees from the emitter's +y
    glm::vec3 boxSize{1.0f};
    ParticleSpace space = ParticleSpace::World;
    std::vector<ColorKey> colorOverLifetime; // multiplies the start colour; empty: constant
    FloatRange sizeOverLifetime{1.0f, 1.0f}; // size multiplier at birth (min) and death (max)
    int maxParticles = 500;
    BlendMode blend = BlendMode::Transparent;
    std::shared_ptr<Texture> texture; // nullptr: a soft disc
    std::uint32_t seed = 0;           // 0: a different sequence per system
};

struct Particle {
    glm::vec3 position{0.0f}; // world, or local to the emitter for ParticleSpace::Local
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);

    const ParticleSettings& Settings() const { return settings_; }
    // Takes effect for particles emitted from now on; the live ones keep going.
    void SetSettings(ParticleSettings settings);

    // Starts (or restarts) a cycle. withChildren: also every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop behaviour = ParticleStop::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float PlaybackTime() const { return cycleTime_; }

    // Advances the effect by dt seconds (the late tick calls it with the scaled frame delta).
    void Simulate(float dt);

    RenderListNode& ListNode() { return node_; }
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }
    void Describe(nlohmann::json& out) const override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void AgeParticles(float dt);
    void AdvanceEmission(float dt);
    void EmitBurstsUpTo(float time);
    void Spawn();
    float Random01();
    float RandomRange(FloatRange range) { return range.min + (range.max - range.min) * Random01(); }
    glm::vec4 ColorOverLifetime(float t) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    std::uint32_t random_ = 1;
    RenderListNode node_;
};

} // namespace Engine
