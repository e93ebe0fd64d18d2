#pragma once
// An object in the scene: name, tag, layer, active flag, transform, ordered children and
// components. A parent owns its children; the scene owns the roots. Create objects through
// Scene::CreateObject and remove them through Scene::Destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayer(const std::string& layerName);
    std::string LayerName() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; } // cached: read every frame per component
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    SceneObject* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the roots), keeping its world pose by default.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    SceneObject* FindChild(const std::string& name) const;      // direct children
    SceneObject* FindDescendant(const std::string& name) const; // depth first
    template <class F>
    void ForEachChild(F&& f) const
    {
        for (const auto& c : children_) f(*c);
    }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    // Contact delivery to every active component of this object.
    void SendCollisionEnter(const Contact& contact);
    void SendTriggerEnter(const Contact& contact);

    Scene& GetScene() const { return *scene_; }
    // Expires when the object is deleted, not when it is marked destroyed; in between, IsDestroyed
    // tells the difference.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void UpdateActiveState(bool wasActive);
    void RefreshActiveInHierarchy();
    std::unique_ptr<SceneObject> Release(SceneObject& child);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeSelf_ combined with the parent's value of this flag; RefreshActiveInHierarchy must run
    // after a change to either.
    bool activeInHierarchy_ = true;
    // A marked object can still sit in its parent's list, so the name searches skip it.
    bool destroyed_ = false;
    // Not owning: the owner is the parent's children_ or, when this is null, the scene's roots_.
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    // The value does not matter; its lifetime is what the weak pointers from LifeToken observe.
    std::shared_ptr<const int> life_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    // T's constructor runs before Attach sets object_, so it cannot reach its object yet.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move; it stays valid because the pointer moves, not the component.
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& owned : components_) {
        Component& c = *owned;
        if (c.IsDestroyed()) continue;
        // A component of a final type is that very type: its type's identity answers without the
        // cast's walk of the class tree (the cast still answers where a type is known twice).
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            if (&typeid(c) == &typeid(T)) return static_cast<T*>(&c);
        if (auto* t = dynamic_cast<T*>(&c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    // An inactive object hides its whole subtree, as everything below it is inactive too.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    // Own components come first, then each child's subtree in order: with children B and C, the
    // components of B's own children precede those of C.
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& c : children_)
        for (T* t : c->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Defined here because the template needs the complete SceneObject; the component must already be
// attached.
template <class T>
T* Component::GetComponent() const
{
    return object_->GetComponent<T>();
}

} // namespace Engine
