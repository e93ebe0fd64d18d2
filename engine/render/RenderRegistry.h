#pragma once
// The drawable components of one scene that are enabled and active, kept up to date by their
// OnEnable / OnDisable hooks, so the renderer never searches the scene. One per scene, created on
// first use and stored in the scene's services.
#include "engine/render/RenderList.h"
#include "engine/render/StaticRenderGrid.h"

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

    // Mesh renderers that may move are tested one by one each frame; static ones live in the grid.
    RenderList<MeshRenderer> dynamicRenderers;
    StaticRenderGrid staticRenderers;
    std::size_t MeshRendererCount() const { return dynamicRenderers.Size() + staticRenderers.Size(); }
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<Environment> environments;
    RenderList<ParticleSystem> particleSystems;
    RenderList<WorldText> worldTexts;
};

} // namespace Engine
