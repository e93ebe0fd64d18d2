/*
 * Asks once a frame which device was used last and swaps the hint's objects and text when the
 * answer differs from `shown_`. Start calls Show without that comparison, so the hint is set up on
 * the first frame.
 */
#include "game/ui/InputHint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace Code::Game::UI {

int InputHint::LastDevice() const
{
    const Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(GetScene());
    return ui ? static_cast<int>(ui->Actions().LastDevice()) : 0;
}

void InputHint::OnStart() { Show(LastDevice()); }

void InputHint::OnUpdate()
{
    const int device = LastDevice();
    if (device != shown_) Show(device);
}

void InputHint::Show(int device)
{
    shown_ = device;
    // One pass both shows the new device's object and hides the previous one.
    for (std::size_t i = 0; i < shownFor.size(); ++i)
        if (Engine::SceneObject* object = shownFor[i].Get()) object->SetActive(static_cast<int>(i) == device);
    const std::string& text = texts[static_cast<std::size_t>(device)];
    if (Engine::UI::TextLabel* hint = label.Get(); hint && !text.empty()) hint->SetText(text);
}

void InputHint::Describe(nlohmann::json& out) const
{
    static constexpr const char* kDevices[] = {"pointer", "keyboard", "pad"};
    // `shown_` is -1 until the first Show, which must not be used as an index.
    out["device"] = shown_ >= 0 ? kDevices[shown_] : "";
}

} // namespace Code::Game::UI
