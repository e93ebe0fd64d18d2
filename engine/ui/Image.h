#pragma once
// A sprite drawn over its rectangle in its colour. Catches pointer rays by default.
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

class Image final : public Graphic {
public:
    Image() : Graphic(GraphicKind::Image, true) {}

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Keeps the sprite's aspect inside the rectangle (centred) instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    std::string_view TypeName() const override { return "Image"; }
    void Describe(nlohmann::json& out) const override;

private:
    Sprite sprite_;
    bool preserveAspect_ = false;
};

} // namespace Engine::UI
