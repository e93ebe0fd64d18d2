#pragma once
// Base of components that the game controller initialises (every screen, through
// BaseUIController). The controller calls Initialize(controller) from its creation hook; the
// component does its own set-up in OnInitialize.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game {
class GameController;
}

namespace Code::Game::Base {

class GameBehaviour : public Engine::Component {
public:
    // World position of this component's scene object.
    virtual glm::vec3 Position() const;
    virtual void SetPosition(glm::vec3 position);
    // Position relative to the parent scene object.
    virtual glm::vec3 LocalPosition() const;
    virtual void SetLocalPosition(glm::vec3 position);
    // World rotation.
    virtual glm::quat Rotation() const;
    virtual void SetRotation(glm::quat rotation);

    // Kept for components that want a per-frame entry point of their own; nothing calls them.
    virtual void HandleUpdate() {}
    virtual void HandleFixedUpdate() {}
    virtual void HandleLateUpdate() {}

    // Stores the controller (also when it is null, with a warning) and runs OnInitialize.
    void Initialize(Code::Game::GameController* controller);

protected:
    // Runs inside Initialize, on the main thread, during the controller's creation hook.
    virtual void OnInitialize() = 0;

    Engine::Handle<Code::Game::GameController> GameController;
};

} // namespace Code::Game::Base
