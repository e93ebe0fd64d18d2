#pragma once
// What the profile document does not hold but a player must never lose: the bodies and card
// backgrounds bought, and the card background chosen. Kept as one small JSON document under its
// own preferences key, so the "_playerData" document keeps its fields exactly:
//
//   { "Bodies": ["body-2-Spain", ...], "PlayercardBackgrounds": ["Sunset", ...],
//     "SelectedPlayercardBackground": "Sunset", "SelectedAt": 1735689600000 }
//
// The same document is mirrored to the backend as the user-data key "cosmetic_unlocks" and merged
// back on a pull as a union: nothing bought is ever lost, and the chosen background is whichever
// was chosen last ("SelectedAt", Unix milliseconds of the choice).
//
// Creation hook: reads the document, marks the bought records of GameController::Bodies and
// PlayercardBackgrounds unlocked and redraws both player cards (so it runs after the controller's
// own creation hook). A document that cannot be read is kept under "_cosmeticUnlocks.unreadable.N"
// and whatever could be read is used (and written back cleanly). Every change is written at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/Singleton.h"

namespace Code::Game {
class GameController;
class PlayercardBackground;
} // namespace Code::Game

namespace Code::Game::UI {

class CosmeticUnlocks : public Base::Singleton<CosmeticUnlocks> {
public:
    static constexpr const char* kPreferencesKey = "_cosmeticUnlocks";
    static constexpr const char* kUnreadablePrefix = "_cosmeticUnlocks.unreadable.";

    void OnCreate() override;

    // Re-reads the stored document (replacing what is in memory).
    void Load();
    // Marks the stored bodies and backgrounds unlocked in the controller's catalogue.
    void ApplyTo(Code::Game::GameController& controller) const;

    // Records a bought item and saves; a name already recorded changes nothing.
    void UnlockBody(const std::string& id);
    void UnlockBackground(const std::string& name);
    // The background shown on both player cards; saved.
    void SelectBackground(const std::string& name);

    // The document as the backend keeps it.
    std::string MirrorText() const;
    // Adds the bodies and backgrounds of a mirrored document and takes its background when it was
    // chosen later; saves and marks them unlocked in `controller` when anything changed. A document
    // that cannot be read changes nothing (logged). Answers whether anything changed.
    bool MergeMirror(const std::string& text, Code::Game::GameController* controller);
    // Forgets every record (the progress has moved to another device); saved.
    void Clear();

    const std::vector<std::string>& Bodies() const { return bodies_; }
    const std::vector<std::string>& Backgrounds() const { return backgrounds_; }
    const std::string& SelectedBackground() const { return selected_; }
    // The background the cards show: the chosen one while it is unlocked, else the first unlocked
    // one of the catalogue, else none.
    std::shared_ptr<Code::Game::PlayercardBackground>
    ShownBackground(const Code::Game::GameController& controller) const;

    std::string_view TypeName() const override { return "CosmeticUnlocks"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Save() const;
    void KeepUnreadable(const std::string& text, const std::string& why) const;

    std::vector<std::string> bodies_;
    std::vector<std::string> backgrounds_;
    std::string selected_;
    std::int64_t selectedAt_ = 0;
};

} // namespace Code::Game::UI
