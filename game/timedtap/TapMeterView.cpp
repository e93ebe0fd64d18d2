/*
 * Places the meter's needle on each late tick by scaling the arrow's world x to canvas units.
 */
#include "game/timedtap/TapMeterView.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/timedtap/ArrowController.h"

namespace Code::Game::TimedTap {

void TapMeterView::Assign(ArrowController* arrow, Engine::UI::RectTransform* needle)
{
    arrow_ = arrow;
    needle_ = needle;
}

void TapMeterView::OnLateUpdate()
{
    ArrowController* arrow = arrow_.Get();
    Engine::UI::RectTransform* needle = needle_.Get();
    if (!arrow || !needle || HalfSpan <= 0.0f) return;
    // With the default spans, x = 0.65 gives 0.65 / 0.7 = 0.929 and a needle at about 418; the
    // clamp holds it within the meter's ends.
    const float x = std::clamp(arrow->GetTransform().Position().x / HalfSpan, -1.0f, 1.0f);
    needle->SetAnchoredX(x * HalfWidth);
}

} // namespace Code::Game::TimedTap
