#pragma once
// A template that builds a scene object tree (a prefab): a builder function that creates the
// objects and components and sets their fields. Scene::Instantiate runs it as one load, so creation
// hooks run after the whole tree and its fields exist.
#include <functional>
#include <string>

namespace Engine {

class Scene;
class SceneObject;

class ObjectTemplate {
public:
    using Builder = std::function<SceneObject&(Scene&, SceneObject* parent)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    bool IsEmpty() const { return !builder_; }
    const std::string& Name() const { return name_; }
    SceneObject& Build(Scene& scene, SceneObject* parent) const { return builder_(scene, parent); }

private:
    std::string name_;
    Builder builder_;
};

} // namespace Engine
