/*
 * Polls the preferences store on every update, retries a failed write at intervals, and switches
 * the notice only when the result differs from shown_, which OnStart sets to match the hidden
 * object.
 */
#include "game/core/SaveProblemNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Platform.h"

namespace Code::Game {

void SaveProblemNotice::OnStart()
{
    if (Engine::SceneObject* notice = Notice.Get()) notice->SetActive(false);
    shown_ = false;
}

void SaveProblemNotice::OnUpdate()
{
    Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    bool unsaved = store && store->HasUnsavedChanges();
    if (unsaved) {
        sinceRetry_ += GetScene().Time().UnscaledDelta();
        if (sinceRetry_ >= kRetrySeconds) {
            sinceRetry_ = 0.0f;
            // A retry that succeeds clears unsaved here, so the notice is hidden in this same
            // update instead of the next.
            unsaved = !store->RetryUnsaved();
        }
    } else {
        sinceRetry_ = 0.0f;
    }
    if (unsaved != shown_) Show(unsaved);
}

void SaveProblemNotice::Show(bool shown)
{
    shown_ = shown;
    if (Engine::SceneObject* notice = Notice.Get()) notice->SetActive(shown);
}

void SaveProblemNotice::Describe(nlohmann::json& out) const { out["shown"] = shown_; }

} // namespace Code::Game
