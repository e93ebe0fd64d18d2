#pragma once
// Base of every scene component. The scene calls the hooks below; each says when it runs and on
// which clock. Hooks are called only while the component is enabled and its object is active in
// the hierarchy, except OnCreate and OnDestroy.
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Contact.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace Engine {

class Scene;
class SceneObject;
class Transform;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Creation hook: once, when the component is added to an active object, or when the scene (or
    // the template it belongs to) has finished loading, or when its object is first activated.
    virtual void OnCreate() {}
    // When the component becomes enabled and active in the hierarchy (right after OnCreate too).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // First-frame hook: stage 4 of the first frame the component is active, before its first tick.
    virtual void OnStart() {}
    // The three ticks below do nothing here; a component that leaves one as it is drops out of the
    // scene's list for that tick after its first call, so idle components cost the frame nothing.
    // Frame tick: stage 4 of every frame; GameTime::Delta() is the scaled frame delta.
    virtual void OnUpdate();
    // Physics tick: stage 2, once per fixed step of 0.02 s scaled time, before the physics step.
    virtual void OnFixedUpdate();
    // Late tick: stage 6b of every frame, after routines and tweens.
    virtual void OnLateUpdate();
    // Contact callbacks: stage 2, after the physics step in which a contact started.
    virtual void OnCollisionEnter(const Contact& contact) { (void)contact; }
    virtual void OnTriggerEnter(const Contact& contact) { (void)contact; }
    // When the component is destroyed (stage 9 of the frame Destroy was called in, or scene end).
    virtual void OnDestroy() {}

    // Name of the type in dumps; Describe adds its state to `dump object`.
    virtual std::string_view TypeName() const { return "Component"; }
    virtual void Describe(nlohmann::json& out) const { (void)out; }

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    friend class SceneObject;
    friend class Scene;

    enum Tick : unsigned char { kFixedTick = 1, kFrameTick = 2, kLateTick = 4 };

    SceneObject* object_ = nullptr;
    unsigned char unusedTicks_ = 0; // ticks left as the base's empty ones
    std::shared_ptr<const int> life_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool destroyed_ = false;
};

} // namespace Engine

// SceneObject.h defines Component::GetComponent once both classes are complete.
#include "engine/core/SceneObject.h"
