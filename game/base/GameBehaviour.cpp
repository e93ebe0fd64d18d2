/*
 * Forwards positions and rotations to the component's transform and starts its set-up. Initialize
 * stores the controller before it calls OnInitialize, so a derived component can already use the
 * handle there. A null controller does not stop the set-up, so OnInitialize may run with an empty
 * handle.
 */
#include "game/base/GameBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameController.h"

namespace Code::Game::Base {

glm::vec3 GameBehaviour::Position() const { return GetTransform().Position(); }
void GameBehaviour::SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
glm::vec3 GameBehaviour::LocalPosition() const { return GetTransform().LocalPosition(); }
void GameBehaviour::SetLocalPosition(glm::vec3 position) { GetTransform().SetLocalPosition(position); }
glm::quat GameBehaviour::Rotation() const { return GetTransform().Rotation(); }
void GameBehaviour::SetRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }

void GameBehaviour::Initialize(Code::Game::GameController* controller)
{
    if (controller == nullptr) Engine::Log::Warning("Initializing: " + Object().Name() + "but GameController == null");
    GameController = controller;
    OnInitialize();
}

} // namespace Code::Game::Base
