/*
 * Drives particle systems with fixed 0.02 s ticks of a real scene and counts what is alive after a
 * known number of frames. The tests start from one plain burst and change only the settings they
 * are about, which keeps the expected counts simple products of rate, time and burst size.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 50.0f; // 0.02 s: whole frames land on the lifetimes below

// Ten motionless particles at 0 s, with no rate, no loop and no start of its own. The fixed seed
// keeps runs repeatable.
ParticleSettings BurstSettings()
{
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.playOnAwake = false;
    s.rate = 0.0f;
    s.bursts = {{0.0f, 10}};
    // Lies between 24 frames (0.48 s) and 25 frames (0.5 s), so rounding in the summed time cannot
    // shift the frame in which particles die.
    s.lifetime = {0.49f, 0.49f};
    s.speed = {0.0f, 0.0f};
    s.shape = ParticleShape::Point;
    s.seed = 42;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Add(ParticleSettings settings, SceneObject* parent = nullptr)
    {
        return scene.CreateObject("Effect", parent).AddComponent<ParticleSystem>(std::move(settings));
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeOnScaledTime)
{
    ParticleSystem& p = Add(BurstSettings());
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 0) << "not playing";
    p.Play();
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 10) << "the burst at 0 s appears in the frame after Play";
    Frames(24);
    EXPECT_EQ(p.ParticleCount(), 10) << "0.48 s old";
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 0) << "0.5 s old: past its 0.49 s";

    p.Play();
    // Stopped before the first tick after Play, so the burst at 0 s is still due and appears once
    // time moves again.
    scene.Time().SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(p.ParticleCount(), 0) << "paused time emits nothing";
    scene.Time().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondAndANonLoopingEffectEndsAfterItsDuration)
{
    ParticleSettings s = BurstSettings();
    s.bursts.clear();
    s.rate = 50.0f;
    s.lifetime = {10.0f, 10.0f};
    s.duration = 0.5f;
    ParticleSystem& p = Add(s);
    p.Play();
    Frames(10); // 0.2 s
    // 50 per second for 0.2 s is 10; rounding in the summed time may move one particle across the
    // boundary.
    EXPECT_NEAR(p.ParticleCount(), 10, 1);
    Frames(40);
    // A full second has passed, but emission ended at 0.5 s: 50 * 0.5 = 25. The particles live for
    // 10 s, so the effect is alive without playing.
    EXPECT_NEAR(p.ParticleCount(), 25, 1);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts)
{
    ParticleSettings s = BurstSettings();
    s.looping = true;
    s.duration = 0.2f;
    // Halfway through the 0.2 s cycle, so rounding at the end of a cycle cannot add or lose a
    // burst: 5 * 3 = 15.
    s.bursts = {{0.1f, 3}};
    s.lifetime = {10.0f, 10.0f};
    ParticleSystem& p = Add(s);
    p.Play();
    Frames(50); // 1 s: five cycles
    EXPECT_EQ(p.ParticleCount(), 15);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFadeOrClearsThem)
{
    ParticleSettings s = BurstSettings();
    s.looping = true;
    ParticleSystem& p = Add(s);
    p.Play();
    Frames(1);
    p.Stop(true, ParticleStop::StopEmitting);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 10);
    Frames(25);
    EXPECT_EQ(p.ParticleCount(), 0);
    // Takes both: emission has stopped and the last particle is gone.
    EXPECT_FALSE(p.IsAlive());

    p.Play();
    Frames(1);
    p.Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenWhenAsked)
{
    ParticleSystem& parent = Add(BurstSettings());
    ParticleSystem& child = Add(BurstSettings(), &parent.Object());
    // Neither system plays on awake, so the child can only be started through its parent.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play(true);
    EXPECT_TRUE(child.IsPlaying());
    Frames(1);
    parent.Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, GravitySpeedColourAndSizeOverLifetime)
{
    ParticleSettings s = BurstSettings();
    s.bursts = {{0.0f, 1}};
    s.lifetime = {1.0f, 1.0f};
    s.speed = {5.0f, 5.0f};
    s.gravity = 1.0f;
    s.colorA = s.colorB = {1, 1, 1, 1};
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
    s.size = {2.0f, 2.0f};
    s.sizeOverLifetime = {1.0f, 0.0f};
    ParticleSystem& p = Add(s); // Point shape emits along +y
    p.Object().GetTransform().SetPosition({0, 10, 0});
    p.Play();
    // This frame emits the particle; the next 25 carry it to half its life, where green and alpha
    // have gone from 1 to 0.5 and the size is 2 * 0.5 = 1.
    Frames(1);
    Frames(25); // 0.5 s of flight
    ASSERT_EQ(p.ParticleCount(), 1);
    const Particle& q = p.Particles()[0];
    // Integrated per frame: y ≈ 10 + 5 t - g t² / 2 with t = 0.5.
    EXPECT_NEAR(q.position.y, 10.0f + 2.5f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_NEAR(q.color.g, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(q.size, 1.0f, 0.05f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndPlayOnAwakeStartsOnEnable)
{
    ParticleSettings s = BurstSettings();
    s.bursts = {{0.0f, 1000}};
    s.maxParticles = 64;
    s.playOnAwake = true;
    ParticleSystem& p = Add(s);
    // No tick has run yet: adding the component is enough to start it.
    EXPECT_TRUE(p.IsPlaying());
    Frames(1);
    EXPECT_EQ(p.ParticleCount(), 64);
}

} // namespace
} // namespace Engine
