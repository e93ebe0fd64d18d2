#pragma once
// A texture from the renderer drawn over its rectangle (item pictures, the player-card flag,
// render textures). The texture is an opaque id the renderer understands (an OpenGL texture name
// in the window) plus its size; id 0 draws nothing. Catches pointer rays by default.
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace Engine::UI {

struct UiTexture {
    std::uint64_t id = 0;
    int width = 0;
    int height = 0;

    bool IsValid() const { return id != 0; }
    bool operator==(const UiTexture&) const = default;
};

class RawImage final : public Graphic {
public:
    RawImage() : Graphic(GraphicKind::RawImage, true) {}

    const UiTexture& Texture() const { return texture_; }
    void SetTexture(UiTexture texture) { texture_ = texture; }
    // The part of the texture shown: (u0, v0, u1, v1), v from the top of the image.
    glm::vec4 UvRect() const { return uv_; }
    void SetUvRect(glm::vec4 uv) { uv_ = uv; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    std::string_view TypeName() const override { return "RawImage"; }
    void Describe(nlohmann::json& out) const override;

private:
    UiTexture texture_;
    glm::vec4 uv_{0.0f, 0.0f, 1.0f, 1.0f};
    bool preserveAspect_ = false;
};

} // namespace Engine::UI
