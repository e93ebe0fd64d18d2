/*
 * Wraps a Scene and its PhysicsWorld so that a test can add boxes and balls in one call, advance
 * time by fixed steps and read the results back. Objects belong to the scene and are handed out as
 * references. Contacts reach a test through a ContactLog component, which Log attaches on first
 * use, so it has to be called before the steps whose contacts matter.
 */
#pragma once
// A scene with a physics world and helpers to build the small set-ups the physics tests use.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

// Records every contact callback its object receives.
class ContactLog : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Contact& contact) override { collisions.push_back(contact); }
    void OnTriggerEnter(const Engine::Contact& contact) override { triggers.push_back(contact); }

    std::vector<Engine::Contact> collisions;
    std::vector<Engine::Contact> triggers;
};

class PhysicsTestScene {
public:
    static constexpr float kStep = 0.02f;

    PhysicsTestScene() : world(scene.AddSystem<Engine::PhysicsWorld>(scene)) {}

    Engine::SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false)
    {
        auto& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Engine::BoxCollider>(size).SetIsTrigger(trigger);
        return o;
    }

    Engine::SceneObject& Ground(const std::string& name = "Ground")
    {
        // The centre lies half the height below zero, which puts the top face at y = 0.
        return Box(name, glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
    }

    Engine::SceneObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.25f)
    {
        auto& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Engine::RigidBody>();
        o.AddComponent<Engine::SphereCollider>(radius);
        return o;
    }

    // Dereferences the lookup unchecked, so the object must already have a RigidBody, as those
    // from Ball do.
    static Engine::RigidBody& Body(Engine::SceneObject& o) { return *o.GetComponent<Engine::RigidBody>(); }
    static ContactLog& Log(Engine::SceneObject& o)
    {
        if (auto* log = o.GetComponent<ContactLog>()) return *log;
        return o.AddComponent<ContactLog>();
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) scene.Tick(kStep);
    }

    // Must stay declared above world: members are initialised in this order, and world refers to a
    // system that scene creates.
    Engine::Scene scene;
    Engine::PhysicsWorld& world;
};

} // namespace PhysicsTest
