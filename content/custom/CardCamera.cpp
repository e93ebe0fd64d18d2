/*
 * Sets up a camera that films the model into a new render texture and returns that texture for
 * display. The camera is placed once, relative to the model's position at the time of the call.
 * Its PlayercardCamera component gets the camera and the cards it depends on.
 */
#include "content/custom/CardCamera.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardCamera.h"

namespace Content {

std::shared_ptr<Engine::RenderTexture> CardCamera::Build(Engine::Scene& scene, Engine::SceneObject* model,
                                                         std::vector<Code::Game::UI::Playercard*> cards)
{
    // Leaves before anything is created, so callers must expect null.
    if (!model) return nullptr;
    auto target = std::make_shared<Engine::RenderTexture>(kWidth, kHeight);
    Engine::SceneObject& object = scene.CreateObject("PlayercardCamera");
    // A three-quarter view from in front, a little to the footballer's left.
    const glm::vec3 feet = model->GetTransform().Position();
    const float turn = glm::radians(kTurnDegrees);
    object.GetTransform().SetPosition(feet +
                                      glm::vec3(std::sin(turn) * kDistance, kHeight3d, std::cos(turn) * kDistance));
    // The half turn plus the same 12 degrees points the lens back at the model; the pitch, applied
    // first, tips it down slightly.
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f + kTurnDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                      glm::angleAxis(glm::radians(0.5f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetFollowsBrain(false);
    camera.SetFieldOfView(30.0f);
    camera.SetClipPlanes(0.5f, 9.0f);
    camera.SetClearMode(Engine::CameraClear::SolidColor);
    // Zero alpha keeps the picture transparent around the footballer.
    camera.SetClearColor({0.0f, 0.0f, 0.0f, 0.0f});
    camera.SetTargetTexture(target);
    auto& onlyWhileSeen = object.AddComponent<Code::Game::UI::PlayercardCamera>();
    onlyWhileSeen.camera = &camera;
    for (Code::Game::UI::Playercard* card : cards)
        if (card) onlyWhileSeen.cards.emplace_back(card);
    return target;
}

} // namespace Content
