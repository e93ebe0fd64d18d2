#include "game/ui/custom/PlayercardCamera.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/PanelGroup.h"
#include "game/ui/custom/Playercard.h"

namespace Code::Game::UI {

void PlayercardCamera::OnLateUpdate()
{
    Engine::Camera* lens = camera.Get();
    if (!lens) return;
    bool seen = false;
    for (const Engine::Handle<Playercard>& card : cards)
        if (const Playercard* c = card.Get(); c && c->Object().ActiveInHierarchy())
            seen = seen || Engine::UI::PanelGroup::EffectiveAlpha(c->Object()) > 0.0f;
    if (lens->Enabled() != seen) lens->SetEnabled(seen);
    const double now = GetScene().Time().UnscaledTime();
    if (!seen) {
        nextPictureAt_ = now; // the next time a card shows, its footballer is filmed at once
        return;
    }
    constexpr double period = 1.0 / kPicturesPerSecond;
    const bool due = now + 1e-6 >= nextPictureAt_; // frames of exactly half a period land on time
    lens->SetHoldsPicture(!due);
    if (!due) return;
    nextPictureAt_ += period;
    if (nextPictureAt_ <= now) nextPictureAt_ = now + period; // after a long frame, no burst of pictures
}

} // namespace Code::Game::UI
