/*
 * Assembles one goal as a tree of scene objects. The root carries the trigger box and the Goal
 * component; below it hang a frame with invisible box colliders, a net that is only drawn, and a
 * particle system whose address is stored in the Goal. Positions are local, with the mouth at z =
 * 0 and the back at z = goalDepth, so moving the root moves the whole goal.
 */
#include "content/field/GoalBuilder.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/field/FieldArt.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Goal.h"

namespace Content {

namespace {

Engine::ParticleSettings Sparkles(const FieldArt& art, const FieldTuning& t)
{
    Engine::ParticleSettings s;
    s.duration = 2.0f;
    s.looping = true;
    // The effect does not start with the scene; it waits until something plays it through the
    // pointer that Build stores in the Goal.
    s.playOnAwake = false;
    s.lifetime = {1.4f, 2.4f};
    s.speed = {0.6f, 1.8f};
    s.size = {0.22f, 0.5f};
    s.colorA = {1.0f, 0.86f, 0.25f, 1.0f};
    s.colorB = {1.0f, 0.98f, 0.75f, 1.0f};
    s.gravity = -0.12f; // they drift up
    s.drag = 0.3f;
    s.rate = 45.0f;
    s.shape = Engine::ParticleShape::Box;
    s.boxSize = {t.goalWidth + 1.0f, 0.4f, 1.2f};
    // Alpha rises from 0 during the first 15% of a life and is back at 0 at its end, so no sparkle
    // pops in or out.
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1.0f, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {0.6f, 1.2f};
    // At 45 a second and at most 2.4 seconds of life, about 108 are alive at once, so this cap
    // does not cut the rate.
    s.maxParticles = 140;
    s.blend = Engine::BlendMode::Additive;
    s.texture = art.sparkle;
    return s;
}

void Solid(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, glm::vec3 centre, glm::vec3 size)
{
    Engine::SceneObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(centre);
    o.AddComponent<Engine::BoxCollider>(size).SetBounciness(0.5f);
}

} // namespace

Engine::SceneObject& GoalBuilder::Build(Engine::Scene& scene, Engine::SceneObject& holder, const FieldArt& art,
                                        const FieldTuning& t, glm::vec3 localPosition, const std::string& name)
{
    const float hw = t.goalWidth * 0.5f;
    const float h = t.goalHeight;
    const float d = t.goalDepth;

    Engine::SceneObject& goalObject = scene.CreateObject(name, &holder);
    goalObject.SetLayer("Goal");
    goalObject.GetTransform().SetLocalPosition(localPosition);
    // Smaller than the opening, so touching the frame is not enough to enter. In depth it runs
    // from 0.2 behind the mouth to 0.1 short of the back net, and its top lies 0.08 under the
    // crossbar.
    auto& trigger = goalObject.AddComponent<Engine::BoxCollider>(glm::vec3(t.goalWidth - 0.3f, h - 0.15f, d - 0.3f));
    trigger.SetCenter({0.0f, (h - 0.15f) * 0.5f, d * 0.5f + 0.05f});
    trigger.SetIsTrigger(true);
    auto& goal = goalObject.AddComponent<Code::Game::Goal>();

    Engine::SceneObject& frame = scene.CreateObject("Frame", &goalObject);
    auto& frameRenderer = frame.AddComponent<Engine::MeshRenderer>(art.goalFrame, art.goalWhite);
    frameRenderer.SetStatic(true);
    std::vector<Engine::DetailLevel> frameLevels;
    // The simpler mesh is added only when it would show before the frame is hidden, which keeps
    // the levels in rising distance.
    if (t.goalFrameDetail.simpler < t.goalFrameDetail.hidden)
        frameLevels.push_back({t.goalFrameDetail.simpler, art.goalFrameFar, nullptr, true});
    frameLevels.push_back({t.goalFrameDetail.hidden, nullptr, nullptr, false});
    frameRenderer.SetDetailLevels(Engine::DetailLevels(std::move(frameLevels)));
    Solid(scene, frame, "LeftPost", {-hw, h * 0.5f, 0.0f}, {0.14f, h, 0.14f});
    Solid(scene, frame, "RightPost", {hw, h * 0.5f, 0.0f}, {0.14f, h, 0.14f});
    // One post thickness is added to the width, so the bar ends flush with the outer faces of both
    // posts.
    Solid(scene, frame, "Crossbar", {0.0f, h, 0.0f}, {t.goalWidth + 0.14f, 0.14f, 0.14f});
    // Centre at 0.35 h and height 0.7 h make the box stand on the ground; its front face lies
    // exactly at depth d.
    Solid(scene, frame, "BackNet", {0.0f, h * 0.35f, d + 0.1f}, {t.goalWidth, h * 0.7f, 0.2f});
    Solid(scene, frame, "LeftNet", {-hw - 0.05f, h * 0.4f, d * 0.5f}, {0.1f, h * 0.8f, d});
    Solid(scene, frame, "RightNet", {hw + 0.05f, h * 0.4f, d * 0.5f}, {0.1f, h * 0.8f, d});

    Engine::SceneObject& net = scene.CreateObject("Net", &goalObject);
    net.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& netRenderer = net.AddComponent<Engine::MeshRenderer>(art.goalNet, art.netMaterial);
    netRenderer.SetStatic(true);
    netRenderer.SetCastShadows(false);
    netRenderer.SetDetailLevels(Engine::DetailLevels({{t.netDetail.hidden, nullptr, nullptr, false}}));

    Engine::SceneObject& sparkles = scene.CreateObject("Sparkles", &goalObject);
    sparkles.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.4f});
    goal.particles = &sparkles.AddComponent<Engine::ParticleSystem>(Sparkles(art, t));
    return goalObject;
}

} // namespace Content
