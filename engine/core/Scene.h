#pragma once
// The one loaded scene: its objects, scaled time, random, input, staged routines and subsystems,
// and the frame loop.
//
// One frame (Tick), in this order:
//   1. Advance scaled time (GameTime::BeginFrame).
//   2. Fixed steps, as many of 0.02 s as the accumulator holds; each: the components' physics
//      ticks (OnFixedUpdate), then every system's FixedStep (the physics step, which reports
//      collision and trigger contacts through OnCollisionEnter / OnTriggerEnter).
//   3. Input: every system's ProcessInput (pointer and keys, UI raycast, click events, network
//      callbacks); the UI's actions of the keys and pad buttons and its focus are read here.
//   4. First-frame hooks (OnStart) of components that have not started, then frame ticks (OnUpdate).
//   5. Staged routines whose wait has ended (next frame, seconds of scaled time, predicate, custom).
//   6. Tweens (every system's AdvanceTweens), then 6b. late ticks (OnLateUpdate).
//   7. Draw: every system's DrawScene, then every system's DrawUi.
//   8. End-of-frame routines (screen capture), then every system's Present.
//   9. Deferred destruction of the objects and components destroyed during the frame.
//
// Creation hooks (OnCreate, OnEnable) run when a component is added outside a load, or at the end
// of Load / Instantiate for everything that load created.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameTime.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ServiceRegistry.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The most recently constructed live scene (what Singleton-style lookups search).
    static Scene* Current();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Runs `build` as one load: the creation hooks of everything it creates run afterwards, in
    // creation order.
    void Load(const std::function<void(Scene&)>& build);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    bool IsLoading() const { return loadDepth_ > 0; }

    // Deferred to stage 9 of this frame; the handles report the target gone from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Immediate destruction of everything destroyed so far (the frame loop calls it at stage 9).
    void FlushDestroyed();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindObject(const std::string& name) const; // first by name, depth first, roots in order
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    std::size_t ComponentCount() const { return components_.size(); }
    // Components still visited by the frame tick (those that may have an OnUpdate of their own).
    std::size_t FrameTickCount() const { return frameTicks_.size(); }

    GameTime& Time() { return time_; }
    const GameTime& Time() const { return time_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    ServiceRegistry& Services() { return services_; }
    const ServiceRegistry& Services() const { return services_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    // A system built elsewhere (on a worker, say) joins the scene as if added here.
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> system);
    template <class T>
    T* GetSystem() const;

    // One frame with the given unscaled delta (seconds).
    void Tick(float unscaledDelta);
    // Ends the scene: systems shut down, every object is destroyed (OnDestroy runs).
    void Shutdown();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void RunCreation(Component& component);
    void ActivationChanged(SceneObject& object, bool active);
    void FixedSteps();
    void StartAndUpdate();
    void LateUpdate();
    template <class Call>
    void RunTick(std::vector<Component*>& list, unsigned char tick, const char* hook, Call call);
    void CollectDestroyed(SceneObject& object);

    ServiceRegistry services_; // first in, last out: outlives every object and system
    GameTime time_;
    Random random_;
    Input input_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;      // every live component, creation order
    std::vector<Component*> pendingCreation_; // created during a load
    // Per hook, creation order: the components that may still need it. A component leaves the
    // tick lists once it shows it leaves that tick empty, and the start list once it has started.
    std::vector<Component*> unstarted_;
    std::vector<Component*> fixedTicks_;
    std::vector<Component*> frameTicks_;
    std::vector<Component*> lateTicks_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    int loadDepth_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const
{
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c);
            t && !c->IsDestroyed() && (includeInactive || c->Object().ActiveInHierarchy()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c);
            t && !c->IsDestroyed() && (includeInactive || c->Object().ActiveInHierarchy()))
            out.push_back(t);
    return out;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args)
{
    static_assert(std::is_base_of_v<EngineSystem, T>);
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T& Scene::AdoptSystem(std::unique_ptr<T> system)
{
    static_assert(std::is_base_of_v<EngineSystem, T>);
    assert(system);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Scene::GetSystem() const
{
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

} // namespace Engine
