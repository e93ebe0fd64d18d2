/*
 * Reports the texture, colour and enabled flag as JSON; the UV rectangle and aspect setting are
 * left out.
 */
#include "engine/ui/RawImage.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {

void RawImage::Describe(nlohmann::json& out) const
{
    const glm::vec4 c = Color();
    out["texture"] = texture_.id;
    out["textureSize"] = {texture_.width, texture_.height};
    out["color"] = {c.r, c.g, c.b, c.a};
    out["enabled"] = Enabled();
}

} // namespace Engine::UI
