#pragma once
// A group over a subtree of widgets: its alpha multiplies the alpha of everything below (nested
// groups multiply), `interactable` false makes every widget below unresponsive (buttons show
// their disabled tint), `blocksInput` false makes the subtree transparent to pointer rays.
// Alpha does not change hit testing: a faint but interactable widget still takes clicks.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

class PanelGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha); // clamped to [0, 1]
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksInput() const { return blocksInput_; }
    void SetBlocksInput(bool blocks) { blocksInput_ = blocks; }

    // The product of the alphas of every enabled group from `object` up to its root.
    static float EffectiveAlpha(const SceneObject& object);
    // False when any enabled group at or above `object` is not interactable.
    static bool GroupsAllowInteraction(const SceneObject& object);
    // False when any enabled group at or above `object` does not block input.
    static bool GroupsBlockInput(const SceneObject& object);

    std::string_view TypeName() const override { return "PanelGroup"; }
    void Describe(nlohmann::json& out) const override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksInput_ = true;
    UiPartToken partToken_;
};

} // namespace Engine::UI
