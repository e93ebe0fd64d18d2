/*
 * Switches a model's look by toggling its direct children on one layer.
 */
#include "game/character/ModelVariants.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace Code::Game::Character {

bool ModelVariants::Show(Engine::SceneObject* model, std::string_view layer, const std::string& id)
{
    if (!model) return false;
    const int layerIndex = Engine::Layers::Index(layer);
    bool found = false;
    for (std::size_t i = 0; i < model->ChildCount(); ++i) {
        Engine::SceneObject& child = model->Child(i);
        if (child.Layer() != layerIndex) continue;
        // Turned off before the name test, so an id without a match leaves the whole layer hidden
        // and the result false.
        child.SetActive(false);
        if (child.Name() == id) {
            child.SetActive(true);
            found = true;
        }
    }
    return found;
}

} // namespace Code::Game::Character
