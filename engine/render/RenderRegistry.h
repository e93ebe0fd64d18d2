#pragma once
// The drawable components of one scene that are enabled and active, kept up to date by their
// OnEnable / OnDisable hooks, so the renderer never searches the scene. One per scene, created on
// first use and stored in the scene's services.
#include "engine/render/RenderList.h"

namespace Engine {

class Scene;
class MeshRenderer;
class Camera;
class Light;
class Environment;
class ParticleSystem;
class WorldText;

class RenderRegistry {
public:
    static RenderRegistry& Of(Scene& scene);

    RenderList<MeshRenderer> meshRenderers;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<Environment> environments;
    RenderList<ParticleSystem> particleSystems;
    RenderList<WorldText> worldTexts;
};

} // namespace Engine
