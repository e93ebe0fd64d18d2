#pragma once
// The profile: everything the game remembers about the player. GameController holds the one live
// copy (GameController::PlayerData); every change is made there and written back by saving.
//
// Stored as one JSON document under "_playerData" in the preferences store: every field in
// declaration order under its own name, sub-records as nested objects, Country as its integer
// value, indented by four spaces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ECountry.h"
#include "game/core/PlayerInventory.h"
#include "game/core/PlayerSettings.h"
#include "game/core/PlayerStatistics.h"

namespace Code::Game {

class PlayerData {
public:
    // A new profile with the defaults of a first start (IsNewlyCreated false).
    PlayerData();

    std::string Name;
    std::string BackNumber;
    ECountry Country = ECountry::NL;
    std::string SelectedBodyID;
    std::string SelectedClothingID;
    std::string SelectedBallID;
    // True only while this is the profile created at this start because none was stored.
    bool IsNewlyCreated = false;
    PlayerStatistics Statistics;
    PlayerInventory Inventory;
    PlayerSettings Settings;

    // Writes the document to the scene's preferences store, replacing the earlier value. No backend
    // push and no card refresh: GameController::SavePlayerData is the usual way to save.
    void Save() const;

    // Fills a new profile from a stored document: present fields overwrite the defaults, absent
    // ones keep them, unknown ones are ignored. Empty text, or text that is not a JSON object, gives
    // none. A field of the wrong type keeps its default, and a statistic outside its range is
    // brought into it; each is described in `problems`.
    static std::optional<PlayerData> CreateFromJSON(std::string_view json,
                                                    std::vector<std::string>* problems = nullptr);

    // Statistics.Level from the two upgrade levels, then both player cards redrawn. Does not save.
    void CalculateLevel();

    // Show the selected ball, body and clothing on the models (at start-up).
    void SetCorrectBall();
    void SetCorrectClothing();

    // The stored document text.
    std::string SaveToJson() const;

    bool operator==(const PlayerData&) const = default;
};

} // namespace Code::Game
