/*
 * Stores the layout switches in width and height pairs; they take effect when LayoutRebuilder next
 * measures and arranges the group.
 */
#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {

void LayoutGroup::SetControlChildSize(bool width, bool height)
{
    controlWidth_ = width;
    controlHeight_ = height;
}

void LayoutGroup::SetChildForceExpand(bool width, bool height)
{
    expandWidth_ = width;
    expandHeight_ = height;
}

void LayoutGroup::SetFitContent(bool width, bool height)
{
    fitWidth_ = width;
    fitHeight_ = height;
}

void LayoutGroup::Describe(nlohmann::json& out) const
{
    out["spacing"] = spacing_;
    out["horizontal"] = horizontal_;
}

} // namespace Engine::UI
