/*
 * Combines the panel groups on an object and its ancestors into one answer: a product for alpha, a
 * yes or no for the two flags. The three queries share one walk, nearest object first, which a
 * callback ends by returning false.
 */
#include "engine/ui/PanelGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

template <class F>
void ForGroupsAbove(const SceneObject& object, F&& f)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const UiParts parts = RectTransform::PartsOf(*o);
        for (std::uint8_t i = 0; i < parts.groupCount; ++i) {
            const PanelGroup* g = parts.groups[i];
            if (g->Enabled() && !g->IsDestroyed() && !f(*g)) return;
        }
    }
}

} // namespace

void PanelGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float PanelGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForGroupsAbove(object, [&](const PanelGroup& g) {
        // Groups of 0.5 and 0.8 give 0.4.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool PanelGroup::GroupsAllowInteraction(const SceneObject& object)
{
    bool allowed = true;
    // The assigned value is also the return value, so the first group that refuses ends the walk
    // and its false remains.
    ForGroupsAbove(object, [&](const PanelGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool PanelGroup::GroupsBlockInput(const SceneObject& object)
{
    bool blocks = true;
    ForGroupsAbove(object, [&](const PanelGroup& g) { return blocks = g.BlocksInput(); });
    return blocks;
}

void PanelGroup::Describe(nlohmann::json& out) const
{
    out["alpha"] = alpha_;
    out["interactable"] = interactable_;
    out["blocksInput"] = blocksInput_;
}

} // namespace Engine::UI
