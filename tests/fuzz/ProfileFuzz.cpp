// The stored profile reader on any text: it never crashes, whatever it reads is a profile the game
// can use (statistics in range, unlock strings within the cap), and that profile saves to a
// document that reads back as the same profile with no problem reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerData.h"

namespace {

void Require(bool holds)
{
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const std::optional<Code::Game::PlayerData> loaded = Code::Game::PlayerData::CreateFromJSON(text, &problems);
    if (!loaded) return 0;

    const Code::Game::PlayerStatistics& s = loaded->Statistics;
    Require(s.PowerLevel >= 1 && s.PowerLevel <= 99 && s.BounceLevel >= 1 && s.BounceLevel <= 99);
    Require(s.Level >= 0 && s.Level <= 99);
    Require(s.TopDistance >= 0 && s.TopHeight >= 0 && s.TopSpeed >= 0 && s.Accuracy >= 0);
    Require(loaded->Inventory.ClothingUnlockedData.size() <= Code::Game::PlayerInventory::kMaxUnlockLength);
    Require(loaded->Inventory.FootballUnlockedData.size() <= Code::Game::PlayerInventory::kMaxUnlockLength);

    std::vector<std::string> again;
    const std::optional<Code::Game::PlayerData> reread =
        Code::Game::PlayerData::CreateFromJSON(loaded->SaveToJson(), &again);
    Require(reread.has_value() && again.empty() && *reread == *loaded);
    return 0;
}
