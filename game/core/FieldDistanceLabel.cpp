/*
 * Writes an object's rounded distance into its own WorldText.
 */
#include "game/core/FieldDistanceLabel.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/WorldText.h"

namespace Code::Game {

void FieldDistanceLabel::OnStart()
{
    Engine::WorldText* text = GetComponent<Engine::WorldText>();
    if (!text) return;
    const long long z = std::llround(GetTransform().Position().z - ZOffset);
    // Rounding comes first, so 0.4 shows nothing and 0.5 shows "1".
    text->SetText(z > 0 ? std::to_string(z) : std::string());
}

} // namespace Code::Game
