#pragma once
// The customisation area of the game scene: the item catalogue (data/catalogue), the character,
// football and player-card menus, the purchase popup, both player cards' faces with the card
// footballer's camera, and the keeper of bought bodies and card backgrounds. Call inside the
// scene's load, after the screens, the footballer models and the ball exist.
#include <filesystem>

namespace Engine {
class Scene;
}

namespace Code::Game {
class GameController;
}

namespace Content {

void BuildCustomScreens(Engine::Scene& scene, Code::Game::GameController& controller,
                        const std::filesystem::path& contentFolder);

} // namespace Content
