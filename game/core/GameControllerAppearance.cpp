// The catalogue's unlock flags of kits and balls, recomputed from the profile's unlock strings.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Clothing.h"
#include "game/core/Football.h"
#include "game/core/GameController.h"

namespace Code::Game {

namespace {

// Slot n is character n of the string, and only '1' counts as unlocked: with "101" slot 1 is
// locked and slot 3 lies outside. An index outside the string is logged and answers locked, so a
// string shorter than the catalogue is no failure.
bool SlotUnlocked(const std::string& unlocks, std::int32_t index, const std::string& item)
{
    if (index < 0 || static_cast<std::size_t>(index) >= unlocks.size()) {
        Engine::Log::Error("Catalogue: \"" + item + "\" has slot " + std::to_string(index) +
                           ", outside the unlock string of " + std::to_string(unlocks.size()) +
                           " characters; it stays locked");
        return false;
    }
    return unlocks[static_cast<std::size_t>(index)] == '1';
}

// Callers name Record themselves, since a lambda is not converted to the function pointer while
// template arguments are being deduced. Empty entries are skipped; the identity only names the
// record in the log.
template <class Record>
void UpdateFlags(const std::vector<std::shared_ptr<Record>>& records, const std::string& unlocks,
                 std::string (*identity)(const Record&))
{
    for (const std::shared_ptr<Record>& record : records)
        if (record) record->Unlocked = SlotUnlocked(unlocks, record->UnlockedDataIndex, identity(*record));
}

} // namespace

void GameController::UpdateClothing()
{
    UpdateFlags<Clothing>(Clothes, PlayerData.Inventory.ClothingUnlockedData, [](const Clothing& c) { return c.ID; });
}

void GameController::UpdateFootballs()
{
    UpdateFlags<Football>(Footballs, PlayerData.Inventory.FootballUnlockedData,
                          [](const Football& f) { return f.Name; });
}

} // namespace Code::Game
