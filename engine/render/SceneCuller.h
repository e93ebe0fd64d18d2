#pragma once
// Picks the mesh renderers a view has to draw: enabled, on a layer of the camera's mask, and with
// a bounding sphere inside or crossing the frustum, with the level of detail its distance calls for
// (a level without a mesh leaves it out). Static renderers are only looked at in the
// grid cells around the view, so Considered() counts those plus every dynamic one. Opaque ones come back nearest
// first (the depth test then skips what they hide), transparent ones furthest first. The lists are reused from frame to
// frame, so culling allocates nothing once they have grown.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Material;
class Mesh;
class MeshRenderer;
class RenderRegistry;

struct DrawItem {
    MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;         // the level of detail's, or the renderer's own
    const Material* material = nullptr; // likewise
    float distance = 0.0f;              // from the eye to the bounding sphere's centre
};

class SceneCuller {
public:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        // Where levels of detail are measured from: the eye unless set (a shadow view picks the
        // levels the camera sees).
        std::optional<glm::vec3> detailEye;
        std::uint32_t layerMask = 0xffffffffu;
        std::uint64_t frame = 0;
        bool castersOnly = false; // shadow views: only renderers that cast shadows
        // Shadow views: a caster whose bounding sphere is narrower than this (a shadow map texel,
        // say) throws no shadow anyone could see, so it is left out.
        float minCasterDiameter = 0.0f;
    };

    void Cull(RenderRegistry& registry, const View& view);

    const std::vector<DrawItem>& Opaque() const { return opaque_; }
    const std::vector<DrawItem>& Transparent() const { return transparent_; }
    int Considered() const { return considered_; }
    int Culled() const { return culled_; }

private:
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    int considered_ = 0;
    int culled_ = 0;
};

} // namespace Engine
