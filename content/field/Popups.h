#pragma once
// The popup maker over the screens: the holder high on the canvas and the popup template, a big
// bold word with a soft shadow that flies up.
namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Content {

class Popups {
public:
    static void Build(Engine::Scene& scene, Engine::SceneObject& canvas);
};

} // namespace Content
