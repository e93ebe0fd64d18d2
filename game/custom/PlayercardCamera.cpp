/*
 * Recomputes the cards' visibility from scratch each late tick and switches the camera only when
 * the answer changes; with no live card in the list the camera goes off.
 */
#include "game/custom/PlayercardCamera.h"

#include "engine/render/Camera.h"
#include "engine/ui/PanelGroup.h"
#include "game/custom/Playercard.h"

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
}

} // namespace Code::Game::UI
