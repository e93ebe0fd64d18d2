/*
 * Keeps the text component in its scene's list of world texts while it is enabled, and describes
 * its text and size as JSON.
 */
#include "engine/render/WorldText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

WorldText::WorldText(std::string text, float size, glm::vec4 color) : text_(std::move(text)), color_(color)
{
    // The setter turns a negative size into 0.
    SetSize(size);
}

void WorldText::OnEnable() { RenderRegistry::Of(GetScene()).worldTexts.Add(*this); }
void WorldText::OnDisable() { RenderRegistry::Of(GetScene()).worldTexts.Remove(*this); }

void WorldText::Describe(nlohmann::json& out) const
{
    out["text"] = text_;
    out["size"] = size_;
}

} // namespace Engine
