#pragma once
// Keeps the player's progress going to disk when the disk refuses it (a full disk), and says so.
// Frame tick (stage 4, unscaled frame time): while the profile store holds changes it could not
// write, `Notice` is shown ("progress cannot be saved") and the write is tried again every
// kRetrySeconds; once everything is on disk the notice is hidden. No allocation per frame.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Code::Game {

class SaveProblemNotice : public Engine::Component {
public:
    static constexpr float kRetrySeconds = 2.0f;

    // The object shown while saving fails; hidden when the notice starts.
    Engine::Handle<Engine::SceneObject> Notice;

    void OnStart() override;
    void OnUpdate() override;

    bool Shown() const { return shown_; }

    std::string_view TypeName() const override { return "SaveProblemNotice"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Show(bool shown);

    bool shown_ = false;
    float sinceRetry_ = 0.0f;
};

} // namespace Code::Game
