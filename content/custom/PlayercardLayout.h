#pragma once
// The face of a player card, drawn in one design size (600 x 850) and scaled to the card's
// rectangle: a gold frame round the chosen background, the level badge, the flag, the footballer
// (a live picture of the card's own footballer model), the name banner and the four best values.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class RenderTexture;
class Scene;
} // namespace Engine

namespace Code::Game::UI {
class Playercard;
}

namespace Content {

class PlayercardLayout {
public:
    static constexpr glm::vec2 kDesignSize{600.0f, 850.0f};

    // Builds under the card's object (whose rectangle is already placed) and wires the card's
    // labels and pictures. Widget names start with `prefix`.
    static void Build(Engine::Scene& scene, Code::Game::UI::Playercard& card, const std::string& prefix,
                      const std::shared_ptr<Engine::RenderTexture>& footballer);
};

} // namespace Content
