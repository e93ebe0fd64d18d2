/*
 * Connects the dialog's buttons and code field to the registered PlayFabService, and copies that
 * service's transfer state onto two labels. OnStart adds the listeners and hides the panel. The
 * two code buttons only call the service; its answer reaches the labels through Refresh, which
 * runs on opening and on each frame the panel is active. No transfer state is kept here, and the
 * service is looked up anew at each use, so it may come or go between frames.
 */
#include "game/ui/TransferDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/backend/PlayFabService.h"

namespace Code::Game::UI {

void TransferDialog::OnStart()
{
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(openButton, [this] { Open(); });
    listen(closeButton, [this] { Close(); });
    listen(getCodeButton, [] {
        if (PlayFabService* service = PlayFabService::Registered()) service->MakeTransferCode();
    });
    listen(enterCodeButton, [this] {
        PlayFabService* service = PlayFabService::Registered();
        if (!service) return;
        if (Engine::UI::InputField* field = codeField.Get()) {
            service->EnterTransferCode(field->Text());
            field->Unfocus();
        }
    });
    // Codes read in capitals, whatever was typed.
    if (Engine::UI::InputField* field = codeField.Get()) {
        // Only a to z are raised, so digits and dashes pass unchanged: "7kq2-m9" becomes
        // "7KQ2-M9".
        field->OnValueChanged().AddListener([this](const std::string& text) {
            std::string upper = text;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            // Writing without notification keeps this handler from calling itself again.
            if (upper != text)
                if (Engine::UI::InputField* f = codeField.Get()) f->SetTextWithoutNotify(upper);
        });
    }
    Close();
}

void TransferDialog::Open()
{
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(true);
    Refresh();
}

void TransferDialog::Close()
{
    // Focus is given up before the panel goes inactive, so the hidden field is not left holding
    // it.
    if (Engine::UI::InputField* field = codeField.Get(); field && field->IsFocused()) field->Unfocus();
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(false);
}

bool TransferDialog::IsOpen() const
{
    const Engine::SceneObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void TransferDialog::OnUpdate()
{
    if (Engine::UI::Button* open = openButton.Get()) {
        const Engine::UI::Button* back = backToMain.Get();
        const bool paused = back && back->Object().ActiveInHierarchy();
        // Acts only on a mismatch: paused and still active hides the button, not paused and
        // inactive shows it.
        if (open->Object().ActiveSelf() == paused) open->Object().SetActive(!paused);
    }
    if (IsOpen()) Refresh();
}

void TransferDialog::Refresh()
{
    const PlayFabService* service = PlayFabService::Registered();
    const PlayFabService::TransferState idle;
    const PlayFabService::TransferState& state = service ? service->Transfer() : idle;
    const std::string shown = state.code.empty() ? "----" : state.code;
    // Refresh runs every frame while the dialog is open, so a label is written only when its text
    // differs.
    if (Engine::UI::TextLabel* code = codeLabel.Get(); code && code->Text() != shown) code->SetText(shown);
    const std::string message = service ? state.message : "The game server is not reachable";
    if (Engine::UI::TextLabel* line = messageLabel.Get(); line && line->Text() != message) line->SetText(message);
}

void TransferDialog::Describe(nlohmann::json& out) const { out["open"] = IsOpen(); }

} // namespace Code::Game::UI
