/*
 * Owns the object tree and drives component hooks, routines and systems through the fixed stages
 * of a frame. Components register into flat lists of raw pointers, one list per tick kind, while
 * their objects own them through the tree. Creation runs at once or, during a load, when the
 * outermost load ends; OnStart follows in the next update stage that finds the component active.
 * Destroying only marks and queues, and FlushDestroyed at the end of the frame runs the last
 * hooks, clears the lists and then frees the memory. Hooks may therefore create and destroy things
 * while a list is being walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

Scene*& CurrentSlot()
{
    static Scene* current = nullptr;
    return current;
}

template <class F>
void ForSubtree(SceneObject& object, F&& f)
{
    f(object);
    // The count is asked for again at each step because f may run hooks that add children.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForSubtree(object.Child(i), f);
}

} // namespace

// The scene constructed last becomes the current one.
Scene::Scene(std::uint64_t seed) : random_(seed), routines_(time_) { CurrentSlot() = this; }

Scene::~Scene()
{
    Shutdown();
    // A newer scene may have taken the slot, and it must stay current when this one goes.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Scene* Scene::Current() { return CurrentSlot(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    return ref;
}

void Scene::Load(const std::function<void(Scene&)>& build)
{
    ++loadDepth_;
    try {
        build(*this);
    } catch (...) {
        // The depth has to be restored on a throw too, or later components would be queued for
        // creation instead of created at once.
        --loadDepth_;
        throw;
    }
    if (--loadDepth_ > 0) return;
    // Creation hooks may add components of their own; those run at once (not loading any more).
    std::vector<Component*> pending;
    // Swapped out first, so that a hook calling Load fills a fresh list instead of changing the
    // one being walked. Components on inactive objects are passed over here and created by
    // ActivationChanged when their object first becomes active.
    pending.swap(pendingCreation_);
    for (Component* c : pending)
        if (!c->destroyed_ && c->object_->ActiveInHierarchy()) RunCreation(*c);
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    SceneObject* made = nullptr;
    Load([&](Scene& scene) { made = &objectTemplate.Build(scene, parent); });
    // Inside an outer Load the object comes back before its creation hooks have run. An empty
    // template throws std::bad_function_call in Build, so made is not read as null.
    return *made;
}

void Scene::Register(Component& component)
{
    components_.push_back(&component);
    unstarted_.push_back(&component);
    // Every component joins all three tick lists; RunTick later drops it from those whose hook it
    // does not use.
    fixedTicks_.push_back(&component);
    frameTicks_.push_back(&component);
    lateTicks_.push_back(&component);
    if (loadDepth_ > 0) {
        pendingCreation_.push_back(&component);
        return;
    }
    if (component.object_->ActiveInHierarchy()) RunCreation(component);
}

void Scene::RunCreation(Component& c)
{
    if (c.created_ || c.destroyed_) return;
    // Set before the hook, so that an activation change made inside OnCreate cannot run it a
    // second time.
    c.created_ = true;
    HookGuard("OnCreate", c, [&] { c.OnCreate(); });
    // Tested again because OnCreate may have destroyed or disabled the component or deactivated
    // its object. enabledNotified_ pairs the hooks: OnDisable runs only after an OnEnable.
    if (!c.destroyed_ && c.enabled_ && c.object_->ActiveInHierarchy() && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        HookGuard("OnEnable", c, [&] { c.OnEnable(); });
    }
}

void Scene::ActivationChanged(SceneObject& object, bool active)
{
    ForSubtree(object, [&](SceneObject& o) {
        if (o.destroyed_) return;
        if (&o != &object && !o.activeSelf_) return; // stays inactive; its subtree too (checked below)
        // Example: R is switched on, its child A is switched off itself and A's child B is on. A
        // stops at the test above, and B stops here because A keeps it inactive.
        if (!o.ActiveInHierarchy() && active) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.destroyed_) continue;
            if (active) {
                if (!c.created_) {
                    // During a load the component is already in pendingCreation_ and is created
                    // when the load ends, after its fields are set.
                    if (loadDepth_ == 0) RunCreation(c);
                } else if (c.enabled_ && !c.enabledNotified_) {
                    c.enabledNotified_ = true;
                    HookGuard("OnEnable", c, [&] { c.OnEnable(); });
                }
            } else if (c.enabledNotified_) {
                c.enabledNotified_ = false;
                HookGuard("OnDisable", c, [&] { c.OnDisable(); });
            }
        }
    });
}

void Scene::Destroy(SceneObject& object)
{
    if (object.destroyed_) return;
    // The whole subtree is marked now, but only its top object is queued; pointers into it stay
    // valid until FlushDestroyed.
    ForSubtree(object, [](SceneObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) c->destroyed_ = true;
    });
    destroyedObjects_.push_back(&object);
}

void Scene::Destroy(Component& component)
{
    if (component.destroyed_) return;
    component.destroyed_ = true;
    destroyedComponents_.push_back(&component);
}

void Scene::CollectDestroyed(SceneObject& object)
{
    for (auto& c : object.components_) {
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            HookGuard("OnDisable", *c, [&] { c->OnDisable(); });
        }
        // A component whose object was never active has not had OnCreate, so it gets no OnDestroy
        // either.
        if (c->created_) HookGuard("OnDestroy", *c, [&] { c->OnDestroy(); });
    }
    for (auto& child : object.children_) CollectDestroyed(*child);
}

void Scene::FlushDestroyed()
{
    // OnDisable and OnDestroy may destroy more objects or components; those land in the emptied
    // queues and are handled in another round.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        auto objects = std::move(destroyedObjects_);
        auto components = std::move(destroyedComponents_);
        destroyedObjects_.clear();
        destroyedComponents_.clear();

        for (Component* c : components) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                HookGuard("OnDisable", *c, [&] { c->OnDisable(); });
            }
            if (c->created_) HookGuard("OnDestroy", *c, [&] { c->OnDestroy(); });
        }
        for (SceneObject* o : objects) CollectDestroyed(*o);

        // The raw pointers must leave these lists before the owners free the components below, or
        // the next tick would follow dangling pointers.
        const auto gone = [](Component* c) { return c->destroyed_; };
        std::erase_if(components_, gone);
        std::erase_if(pendingCreation_, gone);
        std::erase_if(unstarted_, gone);
        std::erase_if(fixedTicks_, gone);
        std::erase_if(frameTicks_, gone);
        std::erase_if(lateTicks_, gone);

        // Components are freed before objects, while object_ still points to a live owner.
        for (Component* c : components) {
            SceneObject& owner = *c->object_;
            if (owner.destroyed_) continue; // goes with its object
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        for (SceneObject* o : objects) {
            // An object whose ancestor is also destroyed goes with that ancestor.
            bool ancestorDestroyed = false;
            // Such an object was queued before its ancestor, since Destroy ignores one that is
            // already marked. It is therefore passed over here before the ancestor frees it, and
            // is not read afterwards.
            for (SceneObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) ancestorDestroyed = true;
            if (ancestorDestroyed) continue;
            if (o->parent_) {
                o->parent_->Release(*o).reset();
            } else {
                auto it = std::find_if(roots_.begin(), roots_.end(), [o](const auto& r) { return r.get() == o; });
                if (it != roots_.end()) roots_.erase(it);
            }
        }
    }
}

template <class Call>
void Scene::RunTick(std::vector<Component*>& list, unsigned char tick, const char* hook, Call call)
{
    // Components added during the pass wait for the next frame; a hook found empty is dropped
    // after the pass, so the indices stay put while hooks run.
    const std::size_t n = list.size();
    bool dropped = false;
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        // Null slots are left by drops in a pass that is still running. A component that has not
        // started gets no tick of any kind, so its first fixed tick comes in the frame after
        // OnStart at the earliest.
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        HookGuard(hook, *c, [&] { call(*c); });
        // unusedTicks_ is read after the call, so a hook must run once before it can be dropped.
        // The slot is compared again in case the list shifted while the hook ran.
        if ((c->unusedTicks_ & tick) != 0 && i < list.size() && list[i] == c) {
            list[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(list, nullptr);
}

void Scene::FixedSteps()
{
    // With an empty accumulator, a scaled delta of 0.05 s gives two steps and carries 0.01 s over
    // to the next frame. The longest frame, a third of a second at scale 1, gives 16.
    while (time_.TakeFixedStep()) {
        RunTick(fixedTicks_, Component::kFixedTick, "OnFixedUpdate", [](Component& c) { c.OnFixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(GameTime::kFixedDelta);
    }
    time_.EndFixedSteps();
}

void Scene::StartAndUpdate()
{
    // Components added by an OnStart hook lie beyond n and start in the next frame. The others get
    // OnStart and their first OnUpdate in the same frame, if still active.
    const std::size_t n = unstarted_.size();
    bool started = false;
    for (std::size_t i = 0; i < n && i < unstarted_.size(); ++i) {
        Component& c = *unstarted_[i];
        if (!c.started_ && c.created_ && c.IsActiveAndEnabled()) {
            c.started_ = true;
            started = true;
            HookGuard("OnStart", c, [&] { c.OnStart(); });
        }
    }
    // Erased after the loop so that the indices hold while hooks run.
    if (started) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
    RunTick(frameTicks_, Component::kFrameTick, "OnUpdate", [](Component& c) { c.OnUpdate(); });
}

void Scene::LateUpdate()
{
    RunTick(lateTicks_, Component::kLateTick, "OnLateUpdate", [](Component& c) { c.OnLateUpdate(); });
}

void Scene::Tick(float unscaledDelta)
{
    if (shutDown_) return;
    time_.BeginFrame(unscaledDelta);                               // 1
    FixedSteps();                                                  // 2
    for (auto& s : systems_) s->ProcessInput();                    // 3
    StartAndUpdate();                                              // 4
    routines_.ResumeFrame();                                       // 5
    // Tweens follow the whole frame's scaled delta, however many fixed steps ran.
    for (auto& s : systems_) s->AdvanceTweens(time_.FrameDelta()); // 6
    LateUpdate();                                                  // 6b
    for (auto& s : systems_) s->DrawScene();                       // 7
    for (auto& s : systems_) s->DrawUi();
    routines_.ResumeEndOfFrame(); // 8
    for (auto& s : systems_) s->Present();
    // Freed only after every stage has run, so pointers taken earlier in the frame stay valid
    // through drawing and presenting. Input edges are cleared last and are still readable in
    // OnDestroy.
    FlushDestroyed(); // 9
    input_.EndFrame();
}

void Scene::Shutdown()
{
    if (shutDown_) return;
    // Set before any hook runs, so that a Tick or Shutdown called from one returns at once.
    shutDown_ = true;
    for (auto& root : roots_) Destroy(*root);
    // The last hooks run while the systems still exist; the systems shut down after the objects
    // are gone.
    FlushDestroyed();
    components_.clear();
    pendingCreation_.clear();
    unstarted_.clear();
    fixedTicks_.clear();
    frameTicks_.clear();
    lateTicks_.clear();
    roots_.clear();
    for (auto& s : systems_) s->Shutdown();
    systems_.clear();
}

SceneObject* Scene::FindObject(const std::string& name) const
{
    // Each root's tree is searched before the next root, so with duplicate names the match in the
    // earliest root wins.
    for (const auto& r : roots_) {
        if (r->destroyed_) continue;
        if (r->name_ == name) return r.get();
        if (SceneObject* d = r->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const
{
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        ForSubtree(*r, [&](SceneObject& o) {
            // Inactive objects are included; only destroyed ones are left out.
            if (!o.destroyed_ && o.tag_ == tag) out.push_back(&o);
        });
    return out;
}

} // namespace Engine
