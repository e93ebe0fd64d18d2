/*
 * Two factories for shared materials that set a few fields and leave the rest at the Material
 * defaults.
 */
#include "engine/render/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Colored(glm::vec4 color, ShadingModel shading)
{
    auto m = std::make_shared<Material>();
    m->baseColor = color;
    m->shading = shading;
    // An alpha of 0.5 selects Transparent; 1.0 keeps the default Opaque.
    if (color.a < 1.0f) m->blend = BlendMode::Transparent;
    return m;
}

std::shared_ptr<Material> Material::Textured(std::shared_ptr<Texture> texture, glm::vec2 uvScale, glm::vec4 tint)
{
    auto m = std::make_shared<Material>();
    m->texture = std::move(texture);
    m->uvScale = uvScale;
    m->baseColor = tint;
    return m;
}

} // namespace Engine
