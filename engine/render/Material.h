#pragma once
// How a surface looks: base colour (alpha for transparency), an optional texture tiled by uvScale,
// emission, the lighting look and the blend mode. Share materials through std::shared_ptr; changes
// show on the next drawn frame.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace Engine {

enum class ShadingModel {
    Toon, // two soft light bands and a rim: the game's look
    Soft, // smooth wrapped diffuse
    Unlit // base colour × texture + emission, no light or shadow
};

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
    std::string name;
    glm::vec4 baseColor{1.0f};
    std::shared_ptr<Texture> texture;
    glm::vec2 uvScale{1.0f};
    glm::vec2 uvOffset{0.0f};
    glm::vec3 emission{0.0f};
    ShadingModel shading = ShadingModel::Toon;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool fog = true;
    float rim = 0.2f;      // toon rim light strength
    float specular = 0.0f; // small highlight, 0..1
    float fill = 0.0f;     // a soft light from the camera, times the base colour (close-up characters)

    static std::shared_ptr<Material> Colored(glm::vec4 color, ShadingModel shading = ShadingModel::Toon);
    static std::shared_ptr<Material> Textured(std::shared_ptr<Texture> texture, glm::vec2 uvScale = glm::vec2(1.0f),
                                              glm::vec4 tint = glm::vec4(1.0f));
    bool IsTransparent() const { return blend != BlendMode::Opaque; }
};

} // namespace Engine
