#pragma once
// Textures and render textures as the UI's RawImage takes them. The image holds only the id: keep
// the texture alive (a std::shared_ptr on a component) while an image shows it.
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Engine {

inline UI::UiTexture ToUiTexture(const Texture& texture)
{
    return {static_cast<std::uint64_t>(texture.NativeHandle()), texture.Width(), texture.Height()};
}

inline UI::UiTexture ToUiTexture(const RenderTexture& target)
{
    return {static_cast<std::uint64_t>(target.NativeHandle()), target.Width(), target.Height()};
}

} // namespace Engine
