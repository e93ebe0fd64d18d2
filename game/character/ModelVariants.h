#pragma once
// The footballer models' variant objects: among a model's direct children, one object per body
// ("Body" layer, named with the Face ID) and one per clothing kit ("Clothing" layer, named with the
// Clothing ID). Exactly one of each layer is meant to be active.
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Code::Game::Character {

class ModelVariants {
public:
    static constexpr const char* kBodyLayer = "Body";
    static constexpr const char* kClothingLayer = "Clothing";

    // Walks the model's direct children in order: each child on `layer` is deactivated, and the one
    // named `id` (exact, case-sensitive) is activated again. Children on other layers are left
    // alone. True when a child carried the name. A null model does nothing.
    static bool Show(Engine::SceneObject* model, std::string_view layer, const std::string& id);
};

} // namespace Code::Game::Character
