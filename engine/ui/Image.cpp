/*
 * Reports an image's own colour, so button tint and panel group alphas do not show in it.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {

void Image::Describe(nlohmann::json& out) const
{
    const glm::vec4 c = Color();
    out["sprite"] = sprite_.name;
    out["color"] = {c.r, c.g, c.b, c.a};
    out["enabled"] = Enabled();
}

} // namespace Engine::UI
