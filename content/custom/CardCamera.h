#pragma once
// The camera that films the player card's own footballer into a picture for both cards: it stands
// in front of the model (which faces +z), looks back at it and draws into a render texture. It
// keeps its own pose (not the game's camera brain) and sees only a few units, so nothing but the
// footballer shows. It runs only while one of the cards can be seen.
#include <memory>
#include <vector>

namespace Code::Game::UI {
class Playercard;
}

namespace Engine {
class RenderTexture;
class Scene;
class SceneObject;
} // namespace Engine

namespace Content {

class CardCamera {
public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 400;
    static constexpr float kDistance = 3.95f; // from the model's feet, along the ground
    static constexpr float kHeight3d = 0.96f; // the lens above the feet
    static constexpr float kTurnDegrees = 12.0f;

    // The picture the camera draws into (null without a model).
    static std::shared_ptr<Engine::RenderTexture> Build(Engine::Scene& scene, Engine::SceneObject* model,
                                                        std::vector<Code::Game::UI::Playercard*> cards);
};

} // namespace Content
