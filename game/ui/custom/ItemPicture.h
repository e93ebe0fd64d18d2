#pragma once
// A texture image that keeps the texture it shows: item pictures, flags, card backgrounds. It
// drives the RawImage on its own object (added if missing) and holds the texture alive for as long
// as it is shown, so the renderer's handle in the image stays valid.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {
class RawImage;
}

namespace Code::Game::UI {

class ItemPicture : public Engine::Component {
public:
    // Shows `texture` (nothing for a null one). Main thread; takes effect in the next drawn frame.
    void Show(std::shared_ptr<Engine::Texture> texture);
    const std::shared_ptr<Engine::Texture>& Shown() const { return texture_; }
    Engine::UI::RawImage& Image();

    // Frame tick: a texture whose pixels arrived after Show (pictures painted in the background) is
    // shown again at its new size.
    void OnUpdate() override;

    std::string_view TypeName() const override { return "ItemPicture"; }
    void Describe(nlohmann::json& out) const override;

private:
    std::shared_ptr<Engine::Texture> texture_;
    std::uint64_t shownVersion_ = 0;
    Engine::Handle<Engine::UI::RawImage> image_;
};

} // namespace Code::Game::UI
