/*
 * Keeps the names of bought bodies and card backgrounds, plus the chosen background, in memory and
 * writes them to the preferences store as one JSON document when they change. At creation the
 * document is loaded first and then carried over to the controller's catalogue as Unlocked flags,
 * which ShownBackground later reads to pick a background. A copy from the backend passes through
 * the same field reader and the same flag step, so a merge adds names and removes none. Without a
 * preferences store the records still work, but only in memory.
 */
#include "game/ui/custom/CosmeticUnlocks.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Face.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "game/core/PlayercardBackground.h"

namespace Code::Game::UI {

namespace {

using Json = nlohmann::ordered_json;

// These names are the stored format, shared by Load, Save, MirrorText and MergeMirror. Renaming
// one makes documents already written read as if that field were missing.
constexpr const char* kBodiesField = "Bodies";
constexpr const char* kBackgroundsField = "PlayercardBackgrounds";
constexpr const char* kSelectedField = "SelectedPlayercardBackground";
constexpr const char* kSelectedAtField = "SelectedAt";

// Wall-clock time rather than a steady clock, because the stamp is stored and later compared with
// stamps made in other runs or on other devices.
std::int64_t NowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Answers true only when the name was new; the unlock and merge methods use that to decide whether
// a save is due.
bool AddUnique(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) != names.end()) return false;
    names.push_back(name);
    return true;
}

// The strings of a JSON array field; anything else is a problem described in `problems`.
std::vector<std::string> Names(const Json& document, const char* field, std::string& problems)
{
    std::vector<std::string> names;
    const auto it = document.find(field);
    // A missing field counts as an empty list, not as a problem, so such a document is not set
    // aside as unreadable.
    if (it == document.end()) return names;
    if (!it->is_array()) {
        // Each problem starts with a space and ends with a semicolon, so several can be joined
        // directly and Load can trim the two ends.
        problems += std::string(" \"") + field + "\" is not a list;";
        return names;
    }
    // A bad entry costs only itself: ["Sunset", 7, "Sunset"] gives one "Sunset" and one problem,
    // and the repeat is dropped silently.
    for (const Json& entry : *it) {
        if (entry.is_string())
            AddUnique(names, entry.get<std::string>());
        else
            problems += std::string(" an entry of \"") + field + "\" is not a name;";
    }
    return names;
}

} // namespace

void CosmeticUnlocks::OnCreate()
{
    Singleton::OnCreate();
    Load();
    if (auto* controller = GetScene().FindObjectOfType<Code::Game::GameController>(true)) {
        ApplyTo(*controller);
        // Comes after ApplyTo so that the cards are redrawn with the unlock flags already set.
        controller->UpdatePlayerCards();
    }
}

void CosmeticUnlocks::Load()
{
    // Emptied before any of the early returns, so a missing store or an empty document leaves no
    // records from an earlier load.
    bodies_.clear();
    backgrounds_.clear();
    selected_.clear();
    selectedAt_ = 0;
    Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    if (!store) {
        Engine::Log::Warning(
            "Cosmetic unlocks: no preferences store; bought bodies and backgrounds last this run only");
        return;
    }
    const std::string text = store->GetString(kPreferencesKey, "");
    if (text.empty()) return;
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test just as a valid non-object does.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        // The original text must be set aside before Save, which overwrites the main key with what
        // is in memory.
        KeepUnreadable(text, "it is not a JSON object");
        Save();
        return;
    }
    std::string problems;
    bodies_ = Names(document, kBodiesField, problems);
    backgrounds_ = Names(document, kBackgroundsField, problems);
    if (const auto it = document.find(kSelectedField); it != document.end()) {
        if (it->is_string())
            selected_ = it->get<std::string>();
        else
            problems += std::string(" \"") + kSelectedField + "\" is not a name;";
    }
    // A missing or non-integer stamp is not reported; it stays 0, so a mirrored choice with a
    // positive stamp wins.
    if (const auto it = document.find(kSelectedAtField); it != document.end() && it->is_number_integer())
        selectedAt_ = it->get<std::int64_t>();
    if (!problems.empty()) {
        // Cuts the leading space and the final semicolon of the collected problems before they go
        // into the log's parentheses.
        KeepUnreadable(text, problems.substr(1, problems.size() - 2));
        Save();
    }
}

// Only ever sets flags to true, so records unlocked by other means keep their state. Bodies are
// matched by ID, backgrounds by Name.
void CosmeticUnlocks::ApplyTo(Code::Game::GameController& controller) const
{
    for (const std::shared_ptr<Face>& face : controller.Bodies)
        if (face && std::find(bodies_.begin(), bodies_.end(), face->ID) != bodies_.end()) face->Unlocked = true;
    for (const std::shared_ptr<PlayercardBackground>& bg : controller.PlayercardBackgrounds)
        if (bg && std::find(backgrounds_.begin(), backgrounds_.end(), bg->Name) != backgrounds_.end())
            bg->Unlocked = true;
}

void CosmeticUnlocks::UnlockBody(const std::string& id)
{
    if (AddUnique(bodies_, id)) Save();
}

void CosmeticUnlocks::UnlockBackground(const std::string& name)
{
    if (AddUnique(backgrounds_, name)) Save();
}

void CosmeticUnlocks::SelectBackground(const std::string& name)
{
    // Choosing the same background again keeps the old stamp, so it does not count as a newer
    // choice in a merge.
    if (selected_ == name) return;
    selected_ = name;
    selectedAt_ = NowMillis();
    Save();
}

std::shared_ptr<PlayercardBackground>
CosmeticUnlocks::ShownBackground(const Code::Game::GameController& controller) const
{
    // One pass serves both answers. With A and C unlocked and B locked, choosing C returns C,
    // while choosing B falls back to A, the first unlocked one in catalogue order.
    std::shared_ptr<PlayercardBackground> firstUnlocked;
    for (const std::shared_ptr<PlayercardBackground>& bg : controller.PlayercardBackgrounds) {
        if (!bg || !bg->Unlocked) continue;
        if (bg->Name == selected_) return bg;
        if (!firstUnlocked) firstUnlocked = bg;
    }
    return firstUnlocked;
}

std::string CosmeticUnlocks::MirrorText() const
{
    Json document = Json::object();
    document[kBodiesField] = bodies_;
    document[kBackgroundsField] = backgrounds_;
    document[kSelectedField] = selected_;
    document[kSelectedAtField] = selectedAt_;
    return document.dump();
}

bool CosmeticUnlocks::MergeMirror(const std::string& text, Code::Game::GameController* controller)
{
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        Engine::Log::Warning("Cosmetic unlocks: the backend's copy is not a JSON object; the local records stay");
        return false;
    }
    std::string problems;
    bool changed = false;
    // The compound assignment calls AddUnique for every name; a short-circuiting "changed || ..."
    // would stop adding after the first new one.
    for (const std::string& body : Names(document, kBodiesField, problems)) changed |= AddUnique(bodies_, body);
    for (const std::string& bg : Names(document, kBackgroundsField, problems)) changed |= AddUnique(backgrounds_, bg);
    const auto selected = document.find(kSelectedField);
    const auto at = document.find(kSelectedAtField);
    // The stamp must be strictly later, so on a tie the local choice stays. A choice without a
    // valid stamp is ignored.
    if (selected != document.end() && selected->is_string() && at != document.end() && at->is_number_integer() &&
        at->get<std::int64_t>() > selectedAt_) {
        // Compared before selected_ is overwritten, otherwise a new choice would never count as a
        // change.
        changed |= selected_ != selected->get<std::string>();
        selected_ = selected->get<std::string>();
        selectedAt_ = at->get<std::int64_t>();
    }
    if (!problems.empty())
        Engine::Log::Warning("Cosmetic unlocks: parts of the backend's copy were skipped:" + problems);
    if (!changed) return false;
    Save();
    if (controller) {
        ApplyTo(*controller);
        controller->UpdatePlayerCards();
    }
    return true;
}

// Resetting the stamp to 0 lets a later merge bring back a dated choice. Unlocked flags already
// set in the catalogue are not touched here.
void CosmeticUnlocks::Clear()
{
    bodies_.clear();
    backgrounds_.clear();
    selected_.clear();
    selectedAt_ = 0;
    Save();
}

void CosmeticUnlocks::Save() const
{
    // Same fields as MirrorText, but indented; the ordered JSON type keeps them in the order
    // assigned.
    Json document = Json::object();
    document[kBodiesField] = bodies_;
    document[kBackgroundsField] = backgrounds_;
    document[kSelectedField] = selected_;
    document[kSelectedAtField] = selectedAt_;
    if (Engine::PreferencesStore* store = Platform::Preferences(GetScene()))
        store->SetString(kPreferencesKey, document.dump(4));
    else
        Engine::Log::Warning("Cosmetic unlocks: no preferences store; the change lasts this run only");
}

void CosmeticUnlocks::KeepUnreadable(const std::string& text, const std::string& why) const
{
    Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    if (!store) return;
    // Takes the first free number, so earlier copies are not overwritten: with 1 and 2 in use, the
    // text goes under 3.
    int n = 1;
    while (store->HasKey(kUnreadablePrefix + std::to_string(n))) ++n;
    const std::string key = kUnreadablePrefix + std::to_string(n);
    store->SetString(key, text);
    Engine::Log::Warning("Cosmetic unlocks: the stored document is not fully readable (" + why +
                         "); it is kept under \"" + key + "\" and what could be read is used");
}

void CosmeticUnlocks::Describe(nlohmann::json& out) const
{
    out["Bodies"] = bodies_;
    out["PlayercardBackgrounds"] = backgrounds_;
    out["SelectedPlayercardBackground"] = selected_;
}

} // namespace Code::Game::UI
