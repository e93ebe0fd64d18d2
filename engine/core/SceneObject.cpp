/*
 * Maintains one object's place in the scene tree: who owns it, whether it is effectively active,
 * and which components receive its contacts. Activation and reparenting both end in
 * UpdateActiveState, which recomputes the cached flags of the subtree and tells the scene only
 * when this object's effective state flipped.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/HookGuard.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace Engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<const int>(0))
{}

// Without these clears, members would go in reverse declaration order, so life_ and transform_
// would be gone before the components and children.
SceneObject::~SceneObject()
{
    // Children and components go first, while this object (their parent) is still whole.
    children_.clear();
    components_.clear();
}

void SceneObject::SetLayer(const std::string& layerName) { layer_ = Layers::Index(layerName); }
std::string SceneObject::LayerName() const { return Layers::Name(layer_); }

void SceneObject::RefreshActiveInHierarchy()
{
    // Reads the parent's cached flag, so the parent must be refreshed first; the recursion runs
    // top down for that reason.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    UpdateActiveState(wasActive);
}

void SceneObject::UpdateActiveState(bool wasActive)
{
    RefreshActiveInHierarchy();
    const bool isActive = ActiveInHierarchy();
    // Under an inactive parent, SetActive(false) changes activeSelf_ but the effective state stays
    // false, so no notification is sent.
    if (isActive == wasActive) return;
    scene_->ActivationChanged(*this, isActive);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == parent_) return;
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values go through the parent chain, so they must be read before parent_ changes. Local
    // scale is not adjusted, so world scale may differ under a scaled parent.
    const glm::vec3 worldPos = transform_.Position();
    const glm::quat worldRot = transform_.Rotation();
    const bool wasActive = ActiveInHierarchy();

    // Holds ownership between the two lists; erasing the entry without moving it out first would
    // delete this object.
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->Release(*this);
    } else {
        auto it = std::find_if(scene_->roots_.begin(), scene_->roots_.end(),
                               [this](const auto& r) { return r.get() == this; });
        if (it != scene_->roots_.end()) {
            self = std::move(*it);
            scene_->roots_.erase(it);
        }
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_->roots_.push_back(std::move(self));

    if (keepWorldPose) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    UpdateActiveState(wasActive);
}

std::unique_ptr<SceneObject> SceneObject::Release(SceneObject& child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    return out;
}

SceneObject* SceneObject::FindChild(const std::string& name) const
{
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, and a destroyed child hides its
// descendants too.
SceneObject* SceneObject::FindDescendant(const std::string& name) const
{
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (SceneObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    // Set before Register, which may run creation hooks that need the owner.
    ref.object_ = this;
    components_.push_back(std::move(component));
    scene_->Register(ref);
    return ref;
}

void SceneObject::SendCollisionEnter(const Contact& contact)
{
    // Indexed because a hook may add a component and reallocate the vector, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->created_ && c->IsActiveAndEnabled())
            HookGuard("OnCollisionEnter", *c, [&] { c->OnCollisionEnter(contact); });
    }
}

void SceneObject::SendTriggerEnter(const Contact& contact)
{
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->created_ && c->IsActiveAndEnabled())
            HookGuard("OnTriggerEnter", *c, [&] { c->OnTriggerEnter(contact); });
    }
}

} // namespace Engine
