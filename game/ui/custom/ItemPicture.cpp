/*
 * Puts a texture on the RawImage of its own object and compares version numbers at each tick, so
 * pixels that arrive late are shown without another call from the owner.
 */
#include "game/ui/custom/ItemPicture.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/UiTextures.h"
#include "engine/ui/RawImage.h"

namespace Code::Game::UI {

Engine::UI::RawImage& ItemPicture::Image()
{
    // The handle saves the component lookup; when it yields nothing, the image is found or added
    // again.
    if (Engine::UI::RawImage* image = image_.Get()) return *image;
    Engine::UI::RawImage* image = Object().GetComponent<Engine::UI::RawImage>();
    if (!image) image = &Object().AddComponent<Engine::UI::RawImage>();
    image_ = image;
    return *image;
}

void ItemPicture::Show(std::shared_ptr<Engine::Texture> texture)
{
    texture_ = std::move(texture);
    // OnUpdate compares against this number, so one change of the texture causes one refresh.
    shownVersion_ = texture_ ? texture_->Version() : 0;
    Image().SetTexture(texture_ ? Engine::ToUiTexture(*texture_) : Engine::UI::UiTexture{});
}

void ItemPicture::OnUpdate()
{
    if (texture_ && texture_->Version() != shownVersion_) Show(texture_);
}

void ItemPicture::Describe(nlohmann::json& out) const { out["texture"] = texture_ ? texture_->Name() : ""; }

} // namespace Code::Game::UI
