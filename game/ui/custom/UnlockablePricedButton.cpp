/*
 * Fills and restyles the widgets of a priced item button for its derived classes. Each widget is
 * reached through its handle and skipped when absent, so a template may lack any of them.
 */
#include "game/ui/custom/UnlockablePricedButton.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"

namespace Code::Game::UI {

// The item holds references to the caller's name and texture, so it is read within this call and
// must not be kept.
void UnlockablePricedButton::Fill(const Shown& item)
{
    ShowCurrency(item.useSoftCurrency);
    if (ItemPicture* picture = image.Get()) picture->Show(item.texture);
    if (Engine::UI::TextLabel* label = costText.Get()) label->SetText(std::to_string(item.cost));
    if (Engine::UI::TextLabel* label = name.Get()) label->SetText(item.name);
}

void UnlockablePricedButton::ShowUnlockedLook(bool touchLockIcon)
{
    if (Engine::UI::BlurEffect* blur = effect.Get()) blur->SetFactor(0.0f);
    if (touchLockIcon)
        if (Engine::UI::Image* icon = lockImg.Get()) icon->SetEnabled(false);
    if (Engine::SceneObject* container = costContainer.Get()) container->SetActive(false);
}

void UnlockablePricedButton::ListenForClicks(std::function<void()> handler)
{
    // Listeners add up: a button initialised twice would handle each click twice, which is why
    // Initialize() runs once per button.
    if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(std::move(handler));
}

} // namespace Code::Game::UI
